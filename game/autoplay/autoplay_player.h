#pragma once
// A player inside the game, for soak runs, balancing and screenshots. It gives the input a
// person gives, one frame at a time: taps on the menu's and the finish panels' buttons, and
// for every ready ball one drag, planned by ThrowPlanner once the baskets it aims at have come
// to rest, into the best top basket within reach (or as close as it gets when none is). It
// reads the scene (balls, baskets, what is shown) but never writes a record of the game.

#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "engine/core/random.h"
#include "engine/input/input_frame.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "game/records/game_scene_context.h"
#include "game/records/static_data_provider.h"
#include "game/startup/game_startup.h"

namespace game {

struct AutoplaySettings {
    // Each throw's aim is turned by up to this many degrees, up or down and to either side.
    float NoiseDegrees = 0.0f;
    std::uint32_t Seed = 0;
    // Every this many throws of a game the player pauses it and resumes it from the menu;
    // 0 never.
    int PauseEveryThrows = 0;
};

class AutoplayPlayer {
public:
    // Seconds without anything to do in a game, or without a screen to tap, before the player
    // reports itself stuck.
    static constexpr float kStuckSeconds = 60.0f;

    AutoplayPlayer(GameStartup& startup, GameSceneContext& sceneContext,
                   const StaticDataProvider& staticData, const engine::UiSystem& ui,
                   AutoplaySettings settings);

    // The input of the next frame, decided from the scene as the last frame left it.
    engine::InputFrame NextFrame(float frameSeconds);

    // True once it has found nothing to do for kStuckSeconds.
    bool IsStuck() const { return _idleSeconds >= kStuckSeconds; }

private:
    bool PlanNextAction();
    bool PlanTapOn(const engine::Ref<engine::Button>& button);
    // A stack's top basket as the player last saw it.
    struct StackTop {
        engine::Entity Basket;
        engine::Vector3 Ring{0.0f};
        bool Moved = true;
    };

    bool PlanThrow();
    // Notes which stacks' top baskets moved or changed since the last look.
    void WatchStackTops();
    // The stacks to aim at, best first, the first drawn among the equally good; empty while
    // every one of the best still moves.
    const std::vector<int>& ThrowOrder(int ballNumber);
    void Tap(engine::Vector2 pixels);
    void Drag(const engine::Vector3& touchDelta);
    engine::Vector2 ToPixels(engine::Vector2 canvasPoint) const;
    // Screens appear with a short animation; the player waits, as a person would.
    bool HasSettled(bool shown, float& shownSeconds, float frameSeconds);

    GameStartup& _startup;
    GameSceneContext& _sceneContext;
    const StaticDataProvider& _staticData;
    const engine::UiSystem& _ui;
    AutoplaySettings _settings;
    engine::Random _random;
    std::deque<engine::InputFrame> _script;
    std::vector<StackTop> _tops;
    std::vector<std::pair<int, int>> _ranked;  // (rank, stack) of the stacks to aim at
    std::vector<int> _order;
    float _frameSeconds = 0.0f;
    float _idleSeconds = 0.0f;
    float _menuSeconds = 0.0f;
    float _offerSeconds = 0.0f;
    float _fullFieldSeconds = 0.0f;
    float _readySeconds = 0.0f;
    int _throwsThisGame = 0;
    bool _continuedThisGame = false;
    engine::World* _lastGame = nullptr;
    std::vector<engine::Vector3> _lastRings;
};

}  // namespace game
