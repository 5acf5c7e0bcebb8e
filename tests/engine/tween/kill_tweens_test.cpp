#include <gtest/gtest.h>

#include <memory>

#include "engine/tween/tween_manager.h"

namespace engine {
namespace {

// Targets stand in for the objects tweens drive; KillTweensOf picks them by identity.
struct Target {};

class KillTweensTest : public ::testing::Test {
protected:
    TweenHandle TweenOf(float& value, const std::shared_ptr<Target>& target, float end) {
        TweenHandle handle = Tweens.To<float>([&value] { return value; },
                                              [&value](float v) { value = v; }, end, 1.0f);
        handle.SetTarget(std::weak_ptr<const void>(target)).SetEase(Ease::Linear);
        return handle;
    }
    void KillOf(const std::shared_ptr<Target>& target) {
        const std::weak_ptr<const void> picked = target;
        Tweens.KillTweensOf([&picked](const std::weak_ptr<const void>& candidate) {
            return !candidate.owner_before(picked) && !picked.owner_before(candidate);
        });
    }

    TweenManager Tweens;
    std::shared_ptr<Target> A = std::make_shared<Target>();
    std::shared_ptr<Target> B = std::make_shared<Target>();
};

TEST_F(KillTweensTest, ATweenOfTheTargetStopsWithoutItsCompletion) {
    float a = 0.0f;
    float b = 0.0f;
    bool completed = false;
    TweenOf(a, A, 1.0f).OnComplete([&completed] { completed = true; });
    TweenOf(b, B, 1.0f);
    Tweens.Update(0.5f);
    KillOf(A);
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
