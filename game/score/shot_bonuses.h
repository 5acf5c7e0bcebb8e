#pragma once
// The trick shots a goal is judged by, from what the ball touched on its way, and what each
// grants: the score multiplier (below 2 grants none), the caption that floats up, the haptic
// and the sound. The first row that applies to the ball is the shot's; the last applies to
// every ball. A new kind is an enumerator and a row, plus its caption's text.

#include <array>

#include "engine/ecs/world.h"
#include "engine/platform/haptics.h"
#include "game/records/ball_records.h"
#include "game/services/sound_effects.h"

namespace game {

class InfoText;
class Vibrator;

enum class ShotKind { Ring, Board, Clean };

// A tap of Type, or a continuous vibration while Seconds is above 0.
struct ShotHaptic {
    engine::HapticType Type = engine::HapticType::None;
    float Intensity = 0.0f;
    float Sharpness = 0.0f;
    float Seconds = 0.0f;
};

struct ShotBonus {
    ShotKind Kind;
    bool (*Applies)(engine::Entity ball);
    int Multiplier;
    const char* Caption;  // null: none shown
    ShotHaptic Haptic;
    SoundId Sound;
};

template <typename Tag>
bool Touched(engine::Entity ball) {
    return ball.Has<Tag>();
}

inline bool AnyBall(engine::Entity) {
    return true;
}

// A ball that touched both a ring and a deck counts as a ring shot.
inline constexpr auto kShotBonuses = std::to_array<ShotBonus>({
    {ShotKind::Ring,
     &Touched<TouchBasketRingTag>,
     1,
     nullptr,
     {engine::HapticType::MediumImpact},
     SoundId::Net},
    {ShotKind::Board,
     &Touched<TouchBasketDeckTag>,
     2,
     "SHIELD X2 BONUS!",
     {engine::HapticType::HeavyImpact},
     SoundId::Net},
    {ShotKind::Clean,
     &AnyBall,
     3,
     "X3 NET HIT!",
     {engine::HapticType::None, 0.55f, 0.3f, 0.5f},
     SoundId::Net},
});

static_assert(kShotBonuses.back().Applies == &AnyBall, "the last shot kind applies to every ball");

const ShotBonus& BonusOf(ShotKind kind);
// The shot of a ball that has just scored.
const ShotBonus& JudgeShot(engine::Entity ball);
// Its sound, caption (on infoText) and haptic.
void PlayShotBonus(const ShotBonus& bonus, InfoText& infoText, SoundEffects& sounds,
                   Vibrator& vibrator);

}  // namespace game
