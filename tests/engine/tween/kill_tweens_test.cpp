/*
 * Checks that killing by target stops just the tweens bound to that lifetime. Each test binds
 * linear one-second tweens to A or B, steps the manager part of the way, kills what belongs to A,
 * then steps past the end. A stopped value keeps its midway reading, while one left alone reaches
 * 1.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/tween/tween_manager.h"

namespace engine {
namespace {

// Lifetimes stand in for the objects tweens drive; KillTweensOf picks them by identity.

class KillTweensTest : public ::testing::Test {
protected:
    TweenHandle TweenOf(float& value, const Lifetime& target, float end) {
        TweenHandle handle = Tweens.To<float>([&value] { return value; },
                                              [&value](float v) { value = v; }, end, 1.0f);
        // Linear ease over one second makes a value going from 0 to 1 equal the seconds elapsed.
        handle.SetTarget(target.Handle()).SetEase(Ease::Linear);
        return handle;
    }
    void KillOf(const Lifetime& target) {
        const LifeHandle picked = target.Handle();
        Tweens.KillTweensOf([picked](LifeHandle candidate) { return candidate == picked; });
    }

    TweenManager Tweens;
    Lifetime A;
    Lifetime B;
};

TEST_F(KillTweensTest, ATweenOfTheTargetStopsWithoutItsCompletion) {
    float a = 0.0f;
    float b = 0.0f;
    bool completed = false;
    TweenOf(a, A, 1.0f).OnComplete([&completed] { completed = true; });
    TweenOf(b, B, 1.0f);
    Tweens.Update(0.5f);
    KillOf(A);
    // The clock now stands at 1.5 s, past both ends, so a staying at 0.5 shows it took no further
    // step.
    Tweens.Update(1.0f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_FALSE(completed);
}

TEST_F(KillTweensTest, ASequenceGoesWholeOnlyWhenAllItDrivesIsTheTarget) {
    float a = 0.0f;
    float b = 0.0f;
    bool onlyA = false;
    bool mixed = false;
    Tweens.CreateSequence().Append(TweenOf(a, A, 1.0f)).OnComplete([&onlyA] { onlyA = true; });
    float a2 = 0.0f;
    Tweens.CreateSequence()
        .Append(TweenOf(a2, A, 1.0f))
        .Join(TweenOf(b, B, 1.0f))
        .OnComplete([&mixed] { mixed = true; });
    Tweens.Update(0.25f);
    // Both sequences hold a tween of A, but the second also drives B, so it has to survive and
    // complete.
    KillOf(A);
    Tweens.Update(1.0f);
    EXPECT_FALSE(onlyA);
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_FLOAT_EQ(a2, 0.25f) << "the target's tween stopped inside the mixed sequence";
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_TRUE(mixed) << "the rest of the mixed sequence went on to its end";
}

}  // namespace
}  // namespace engine
