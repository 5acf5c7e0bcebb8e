#pragma once
// Records of the game's flow: the menu, pausing, finishing, the continue offer, saving and
// loading, the out-of-field zone, the player's touch, and the theme requests.

#include <cstdint>

#include "engine/core/math.h"
#include "engine/ecs/entity.h"

namespace game {

enum class FinishGameVariant : std::int32_t {
    GameFieldFilled = 0,
    MissThrowsEnded = 1,
};

// Which parts of the theme to apply; any combination may be asked for.
enum class SetupThemeMode : std::int32_t {
    None = 0,
    Colors = 1,
    Balls = 2,
    Baskets = 4,
    Background = 8,
    BrakeLine = 16,
    Trajectory = 32,
    All = 63,
};

constexpr SetupThemeMode operator|(SetupThemeMode a, SetupThemeMode b) {
    return static_cast<SetupThemeMode>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

constexpr bool HasFlag(SetupThemeMode mode, SetupThemeMode flag) {
    return (static_cast<std::int32_t>(mode) & static_cast<std::int32_t>(flag)) != 0;
}

struct ShowMenuRequest {};
struct HideMenuRequest {};
struct PauseGameRequest {};

struct FinishGameRequest {
    game::FinishGameVariant FinishGameVariant = FinishGameVariant::GameFieldFilled;
};

struct RunFinishTimerRequest {};

struct StopFinishTimerRequest {
    bool ShowAdAndContinue = false;
};

struct ShowADRequest {
    bool Animate = false;
};

// One entity carries it once the game has finished: nothing of that game moves on after.
struct GameFinishedTag {};
// One entity carries it once the game has left for the menu by a pause: no finish follows.
struct GamePausedTag {};

struct SaveGameRequest {};
// On the SaveGameRequest of a finish, the only save a finished game still writes.
struct FinishSaveTag {};
struct LoadGameRequest {};

struct ConstraintTag {};

struct OnTriggerEnterEntityEvent {
    engine::Entity SenderEntity;
    engine::Entity OtherEntity;
};

struct InputDataComponent {
    engine::Vector3 TouchDelta{0.0f};
    float TouchToBallMagnitude = 0.0f;
};

// Lives one run of the in-game group: removed at its end.
struct TouchUpEvent {};

struct SwitchFlashlightRequest {
    bool IsTurnOn = false;
};

struct SetupCurrentThemeRequest {
    game::SetupThemeMode SetupThemeMode = SetupThemeMode::None;
};

// A request, despite its name: equip the reward part that carries Number.
struct ChangeAssetWithNumberSystem {
    int Number = 0;
};

}  // namespace game
