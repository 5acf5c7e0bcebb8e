/*
 * Covers single tweens: easing, delay, loops, completion, killing, destroyed targets, exceptions
 * thrown by callbacks, handle lifetime, rejected settings and the value types that can be
 * interpolated. Most tests tween the fixture's value through TweenValue, whose setter also counts
 * its calls, so a test can tell an untouched value from one written again unchanged. Time moves
 * only when a test updates the manager, by Run in fixed frames or by one direct step of a chosen
 * length.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/log.h"
#include "engine/tween/tween_manager.h"

namespace engine {
namespace {

// A float driven by tweens and stepped with a fixed frame time that is exact in binary.
class TweenTest : public testing::Test {
protected:
    static constexpr float kFrame = 0.125f;

    // Leaves ease, delay and loops at their defaults, so a test that needs straight-line values
    // has to set Ease::Linear itself.
    TweenHandle TweenValue(float end, float duration) {
        return manager.To<float>([this] { return value; },
                                 [this](float v) {
                                     value = v;
                                     ++setterCalls;
                                 },
                                 end, duration);
    }

    void Run(float seconds) {
        // Rounds up to whole frames: 0.3 would run three frames, 0.375 s. The sums stay exact for
        // multiples of 0.125.
        for (float elapsed = 0.0f; elapsed < seconds; elapsed += kFrame) {
            manager.Update(kFrame);
        }
    }

    TweenManager manager;
    float value = 0.0f;
    int setterCalls = 0;
};

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    TweenValue(8.0f, 1.0f);
    Run(0.5f);
    // OutQuad gives 0.75 at half time, so the value is 6, where a linear ease would give 4.
    EXPECT_FLOAT_EQ(value, 8.0f * ApplyEase(Ease::OutQuad, 0.5f));
}

TEST_F(TweenTest, StartValueIsCapturedWhenTheDelayEnds) {
    TweenValue(10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Run(0.25f);
    EXPECT_EQ(setterCalls, 0);
    // Changed during the delay. After 1.0 s in all the tween is halfway from 6 to 10 and reads 8;
    // a start captured at creation would give 5.
    value = 6.0f;
    Run(0.25f + 0.5f);
    EXPECT_FLOAT_EQ(value, 8.0f);
}

TEST_F(TweenTest, CompletesOnceAfterTheEndValueIsSet) {
    std::vector<float> seenAtCompletion;
    // Records the value seen inside the callback, so a single entry of 3 proves both that the end
    // value was written first and that completion ran once.
    TweenHandle tween =
        TweenValue(3.0f, 0.5f).OnComplete([&] { seenAtCompletion.push_back(value); });
    Run(0.375f);
    EXPECT_TRUE(seenAtCompletion.empty());
    EXPECT_TRUE(tween.IsActive());
    Run(2.0f);
    EXPECT_EQ(seenAtCompletion, std::vector<float>{3.0f});
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(manager.RunningCount(), 0u);
}

TEST_F(TweenTest, EachLoopRestartsFromTheStartValue) {
    int completions = 0;
    value = 2.0f;
    TweenValue(10.0f, 1.0f).SetEase(Ease::Linear).SetLoops(3).OnComplete([&] { ++completions; });
    // Halfway through the second loop: from 2 to 10 gives 6 again. Restarting from the 10 reached
    // by the first loop would leave it at 10.
    Run(1.5f);
    EXPECT_FLOAT_EQ(value, 6.0f);
    Run(1.0f);
    EXPECT_FLOAT_EQ(value, 6.0f);
    EXPECT_EQ(completions, 0);
    Run(0.5f);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
    bool completed = false;
    TweenHandle tween = TweenValue(4.0f, 0.5f).SetEase(Ease::Linear).SetLoops(-1).OnComplete([&] {
        completed = true;
    });
    // 200 full loops of 0.5 s and then half of another, so the value is halfway to 4.
    Run(100.25f);
    EXPECT_FLOAT_EQ(value, 2.0f);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, AFrameLongerThanTheTweenEndsItExactly) {
    bool completed = false;
    // An elastic ease swings past its end on the way, so the exact 5 shows that the finish writes
    // the end value itself.
    TweenValue(5.0f, 0.3f).SetEase(Ease::OutElastic).OnComplete([&] { completed = true; });
    manager.Update(10.0f);
    EXPECT_EQ(value, 5.0f);
    EXPECT_TRUE(completed);
}

TEST_F(TweenTest, ZeroDurationAppliesAtTheNextUpdate) {
    bool completed = false;
    TweenValue(7.0f, 0.0f).OnComplete([&] { completed = true; });
    // Creating the tween writes nothing, even with zero duration. An update of zero seconds is
    // allowed and is enough to finish it.
    EXPECT_EQ(value, 0.0f);
    manager.Update(0.0f);
    EXPECT_EQ(value, 7.0f);
    EXPECT_TRUE(completed);
}

TEST_F(TweenTest, KillWithoutCompletingLeavesTheValueAndSkipsTheCallback) {
    bool completed = false;
    TweenHandle tween =
        TweenValue(10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { completed = true; });
    Run(0.5f);
    tween.Kill();
    EXPECT_FALSE(tween.IsActive());
    Run(1.0f);
    EXPECT_FLOAT_EQ(value, 5.0f);
    EXPECT_FALSE(completed);
    tween.Kill();
    // Asking a dead tween to complete does nothing: a kill that skipped the completion can't be
    // turned into one that runs it.
    tween.Kill(true);
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, KillCompletingSetsTheEndValueAndCompletesNow) {
    int completions = 0;
    TweenHandle tween = TweenValue(10.0f, 1.0f).OnComplete([&] { ++completions; });
    Run(0.25f);
    tween.Kill(true);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completions, 1);
    // Updates after a completing kill must not run the callback a second time.
    Run(1.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, DestroyedTargetEndsTheTweenSilently) {
    auto target = std::make_unique<Lifetime>();
    bool completed = false;
    TweenHandle tween =
        TweenValue(10.0f, 1.0f).SetTarget(target->Handle()).OnComplete([&] { completed = true; });
    Run(0.25f);
    // Taken just before the target goes, so the check catches even one extra write after its
    // destruction.
    const int callsBefore = setterCalls;
    target.reset();
    Run(2.0f);
    EXPECT_EQ(setterCalls, callsBefore);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, TargetDestroyedDuringTheDelayNeverReadsTheGetter) {
    auto target = std::make_unique<Lifetime>();
    int getterCalls = 0;
    manager
        .To<float>(
            [&] {
                ++getterCalls;
                return 0.0f;
            },
            [&](float) { ++setterCalls; }, 1.0f, 1.0f)
        .SetDelay(0.5f)
        .SetTarget(target->Handle());
    // The delay has not yet run out, so the start value has not been captured. The getter may read
    // from the target, and therefore must not be called once the target is gone.
    target.reset();
    Run(2.0f);
    EXPECT_EQ(getterCalls, 0);
    EXPECT_EQ(setterCalls, 0);
}

TEST_F(TweenTest, ThrowingCompletionIsLoggedAndOthersStillRun) {
    LogCapture log;
    bool secondCompleted = false;
    TweenValue(1.0f, 0.25f).OnComplete([] { throw std::runtime_error("boom in completion"); });
    // Ends in the same frame as the throwing one, so the exception must not cut short the
    // manager's pass over the remaining tweens.
    TweenValue(2.0f, 0.25f).OnComplete([&] { secondCompleted = true; });
    Run(0.5f);
    EXPECT_TRUE(log.Contains("boom in completion"));
    EXPECT_TRUE(secondCompleted);
    EXPECT_EQ(manager.RunningCount(), 0u);
}

TEST_F(TweenTest, ThrowingSetterEndsOnlyItsTween) {
    LogCapture log;
    bool completed = false;
    TweenHandle broken =
        manager
            .To<float>([] { return 0.0f; }, [](float) { throw std::runtime_error("bad setter"); },
                       1.0f, 1.0f)
            .OnComplete([&] { completed = true; });
    // A healthy tween beside the broken one. A setter that throws ends its own tween without
    // completion, whereas a throwing completion belongs to a tween that has already ended.
    TweenValue(2.0f, 0.25f);
    Run(2.0f);
    EXPECT_TRUE(log.Contains("bad setter"));
    EXPECT_FALSE(broken.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_EQ(value, 2.0f);
}

TEST_F(TweenTest, TweenMadeInACompletionStartsAtTheNextUpdate) {
    float other = 0.0f;
    // Declared outside the callback so that the test can look at the new tween after the update
    // returns.
    TweenHandle made;
    TweenValue(1.0f, 0.125f).OnComplete([&] {
        made = manager.To<float>([&] { return other; }, [&](float v) { other = v; }, 4.0f, 0.0f);
    });
    manager.Update(kFrame);
    // Zero duration would have finished it at once if the running update had picked it up; still
    // being active shows that it waits for the next one.
    EXPECT_TRUE(made.IsActive());
    EXPECT_EQ(other, 0.0f);
    manager.Update(kFrame);
    EXPECT_EQ(other, 4.0f);
}

TEST_F(TweenTest, KillFromItsOwnCompletionAndFromAnotherTweensCompletion) {
    TweenHandle first = TweenValue(1.0f, 0.125f);
    float other = 0.0f;
    TweenHandle second =
        manager.To<float>([&] { return other; }, [&](float v) { other = v; }, 4.0f, 1.0f);
    // Set after both tweens exist because the callback needs the two handles. It kills the tween
    // that is just completing and one that is still under way.
    first.OnComplete([&] {
        first.Kill();
        second.Kill();
    });
    Run(1.0f);
    EXPECT_FALSE(second.IsActive());
    // Zero means second was not stepped even in the frame that ended first: one step of 0.125 s
    // with the default ease would have moved it to about 0.94.
    EXPECT_EQ(other, 0.0f);
}

TEST_F(TweenTest, HandlesOutliveTheirTweenAndTheirManager) {
    TweenHandle empty;
    EXPECT_FALSE(empty.IsActive());
    // Kill on a handle that refers to no live tween is a silent no-op, so callers need not check
    // IsActive first.
    empty.Kill();

    TweenHandle finished = TweenValue(1.0f, 0.0f);
    manager.Update(kFrame);
    // The freed slot is reused; the old handle must not reach the new tween.
    TweenHandle reused = TweenValue(2.0f, 1.0f);
    finished.Kill();
    EXPECT_FALSE(finished.IsActive());
    EXPECT_TRUE(reused.IsActive());
    // Unlike Kill, changing a setting through a dead handle throws, since the change could have no
    // effect.
    EXPECT_THROW(finished.SetEase(Ease::Linear), std::logic_error);

    TweenHandle orphan;
    {
        TweenManager shortLived;
        // The handle leaves the block but its manager doesn't, so the calls below must cope
        // without reaching the destroyed manager.
        orphan = shortLived.To<float>([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f);
    }
    EXPECT_FALSE(orphan.IsActive());
    orphan.Kill(true);
}

TEST_F(TweenTest, IsPlayingOnlyAfterTheDelay) {
    TweenHandle tween = TweenValue(1.0f, 1.0f).SetDelay(0.25f);
    // Half of the 0.25 s delay: the tween is alive but has not begun. The next frame uses up the
    // delay, and from that moment it counts as playing.
    manager.Update(kFrame);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    manager.Update(kFrame);
    EXPECT_TRUE(tween.IsPlaying());
}

TEST_F(TweenTest, RejectsBadSettings) {
    EXPECT_THROW(TweenValue(1.0f, -1.0f), std::invalid_argument);
    EXPECT_THROW(manager.To<float>(
                     nullptr, [](float) {}, 1.0f, 1.0f),
                 std::invalid_argument);
    TweenHandle tween = TweenValue(1.0f, 1.0f);
    // Loop counts are positive, or -1 for endless; zero and other negative numbers are refused.
    EXPECT_THROW(tween.SetLoops(0), std::invalid_argument);
    EXPECT_THROW(tween.SetLoops(-2), std::invalid_argument);
    EXPECT_THROW(tween.SetDelay(-0.5f), std::invalid_argument);
    EXPECT_THROW(manager.Update(-kFrame), std::invalid_argument);
    // The frame starts the tween. A delay of 1 is valid in itself, but too late now, hence
    // logic_error and not invalid_argument.
    manager.Update(kFrame);
    EXPECT_THROW(tween.SetDelay(1.0f), std::logic_error);
}

TEST_F(TweenTest, UpdateFromInsideAnUpdateIsRefused) {
    LogCapture log;
    // The refusal is thrown inside a completion, where the outer update catches and logs it. The
    // test therefore looks in the log instead of expecting an exception.
    TweenValue(1.0f, 0.0f).OnComplete([&] { manager.Update(kFrame); });
    manager.Update(kFrame);
    EXPECT_TRUE(log.Contains("inside a tween update"));
}

TEST(TweenValues, VectorsColoursAndRotationsInterpolate) {
    TweenManager manager;
    Vector3 position{0.0f};
    Color color = Color::Black();
    Quaternion rotation = IdentityRotation();
    manager
        .To<Vector3>([&] { return position; }, [&](Vector3 v) { position = v; },
                     Vector3{2.0f, 4.0f, -8.0f}, 1.0f)
        .SetEase(Ease::Linear);
    // Alpha falls from 1 to 0 while green rises from 0 to 1, so both read 0.5 halfway and the
    // alpha channel is shown to be interpolated too.
    manager
        .To<Color>([&] { return color; }, [&](Color c) { color = c; },
                   Color::White().WithAlpha(0.0f), 1.0f)
        .SetEase(Ease::Linear);
    manager
        .To<Quaternion>([&] { return rotation; }, [&](Quaternion q) { rotation = q; },
                        AngleAxis(90.0f, kUp), 1.0f)
        .SetEase(Ease::Linear);
    manager.Update(0.5f);
    EXPECT_TRUE(NearlyEqual(position, Vector3{1.0f, 2.0f, -4.0f}));
    EXPECT_FLOAT_EQ(color.g, 0.5f);
    EXPECT_FLOAT_EQ(color.a, 0.5f);
    EXPECT_TRUE(NearlyEqual(rotation, AngleAxis(45.0f, kUp)));
    manager.Update(0.5f);
    EXPECT_TRUE(NearlyEqual(rotation, AngleAxis(90.0f, kUp)));
}

TEST(TweenValues, ElasticPeriodIsInSeconds) {
    TweenManager manager;
    float value = 0.0f;
    manager.To<float>([&] { return value; }, [&](float v) { value = v; }, 1.0f, 2.0f)
        .SetEase(Ease::OutElastic, 0.001f, 1.0f);
    manager.Update(0.5f);
    // After 0.5 of 2 seconds the progress is 0.25. The period of 1 second is half the duration, so
    // the direct call, which works in fractions of the whole, takes 0.5. The tween's 0.001 is
    // expected to act like the 1.0 passed here.
    EXPECT_FLOAT_EQ(value, ApplyEase(Ease::OutElastic, 0.25f, 1.0f, 0.5f));
}

}  // namespace
}  // namespace engine
