/*
 * Exercises sequences: how items are placed on a timeline, how loops, delays, kills and destroyed
 * targets affect them, and which calls are refused. The tests build a sequence from linear tweens
 * of a and b, step the manager through Run, and compare the values with hand-computed points.
 * Callbacks made by Mark write their name and the simulated time into events, so one comparison
 * checks both order and timing. Run counts frames for that clock, while a direct manager.Update
 * leaves it where it was.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/tween/tween_manager.h"

namespace engine {
namespace {

// Two floats driven by sequences, stepped with a fixed frame time that is exact in binary.
class SequenceTest : public testing::Test {
protected:
    static constexpr float kFrame = 0.125f;

    // Captures the target by reference, so the float must live for as long as the manager may step
    // the tween.
    TweenHandle Tween(float& target, float end, float duration) {
        return manager
            .To<float>([&target] { return target; }, [&target](float v) { target = v; }, end,
                       duration)
            .SetEase(Ease::Linear);
    }

    std::function<void()> Mark(std::string name) {
        return [this, name] { events.push_back(name + "@" + std::to_string(Now())); };
    }

    float Now() const { return static_cast<float>(frames) * kFrame; }

    void Run(float seconds) {
        // The cast drops any part of a frame, so pass multiples of 0.125: 1.25 gives 10 frames,
        // but 0.3 would give only 2.
        const int count = static_cast<int>(seconds / kFrame);
        for (int i = 0; i < count; ++i) {
            // Counted before the update, so a callback fired inside it sees the time at the end of
            // that frame.
            ++frames;
            manager.Update(kFrame);
        }
    }

    TweenManager manager;
    float a = 0.0f;
    float b = 0.0f;
    int frames = 0;
    std::vector<std::string> events;
};

TEST_F(SequenceTest, AppendJoinInsertIntervalAndCallbacksKeepTheirTimes) {
    SequenceHandle sequence = manager.CreateSequence();
    // The first tween fills 0 to 0.5 and the joined one shares its start. The callback lands at
    // 0.5, the interval reaches 1.0, and the second tween of a runs from there to 1.25. Inserted
    // items use absolute times: the tween of b placed at 0 waits 1.25 and ends at 1.375, which
    // makes it the last item and sets the sequence's end.
    sequence.Append(Tween(a, 1.0f, 0.5f))
        .Join(Tween(b, 1.0f, 0.25f).OnComplete(Mark("joined")))
        .AppendCallback(Mark("callback"))
        .AppendInterval(0.5f)
        .Append(Tween(a, 2.0f, 0.25f).OnComplete(Mark("second")))
        .InsertCallback(0.25f, Mark("inserted"))
        .Insert(0.0f, Tween(b, 5.0f, 0.125f).SetDelay(1.25f))
        .OnComplete(Mark("done"));
    Run(0.25f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 1.0f);
    Run(1.25f);
    EXPECT_EQ(a, 2.0f);
    EXPECT_EQ(b, 5.0f);
    // Two events share 0.25: the joined tween's completion comes before the callback inserted
    // there.
    const std::vector<std::string> expected = {"joined@0.250000", "inserted@0.250000",
                                               "callback@0.500000", "second@1.250000",
                                               "done@1.375000"};
    EXPECT_EQ(events, expected);
}

TEST_F(SequenceTest, LaterItemsCaptureStartValuesWhenReached) {
    SequenceHandle sequence = manager.CreateSequence();
    sequence.Append(Tween(a, 10.0f, 1.0f)).AppendInterval(0.5f).Append(Tween(a, 0.0f, 1.0f));
    Run(1.25f);
    // Changed during the interval, at 1.25 s. The last tween starts at 1.5 s and must go from 4 to
    // 0, so at 2.0 s, halfway, it reads 2; a start of 10 would give 5.
    a = 4.0f;
    Run(0.25f + 0.5f);
    EXPECT_FLOAT_EQ(a, 2.0f);
}

TEST_F(SequenceTest, EachLoopRestartsFromTheFirstStartValues) {
    int completions = 0;
    a = 1.0f;
    manager.CreateSequence()
        .Append(Tween(a, 5.0f, 0.5f))
        .Append(Tween(a, 9.0f, 0.5f))
        .AppendCallback([&] { b += 1.0f; })
        .SetLoops(3)
        .OnComplete([&] { ++completions; });
    // One loop lasts 1 s, so this is 0.25 s into the second. The first tween goes from 1 to 5
    // again and reads 3 halfway; starting from the 9 left by the first loop would give 7.
    Run(1.25f);
    EXPECT_FLOAT_EQ(a, 3.0f);
    EXPECT_EQ(b, 1.0f);
    Run(1.0f);
    EXPECT_FLOAT_EQ(a, 3.0f);
    EXPECT_EQ(b, 2.0f);
    // This reaches 3.0 s, the end of the last loop, where the value stays at 9 instead of going
    // back to 1.
    Run(0.75f);
    EXPECT_EQ(a, 9.0f);
    EXPECT_EQ(b, 3.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(SequenceTest, EndlessLoopWithOverlappingItemsOnOneValue) {
    // A fade in, a hold, a fade out: each loop must begin from the first fade's start.
    a = 0.25f;
    SequenceHandle sequence = manager.CreateSequence();
    sequence.Append(Tween(a, 1.0f, 0.25f))
        .AppendInterval(0.5f)
        .Append(Tween(a, 0.0f, 0.25f))
        .SetLoops(-1);
    Run(0.875f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    // Exactly on the loop boundary at 1.0 s the next loop has already begun, so a shows the start
    // value 0.25 and not the 0 at which the fade out ended.
    Run(0.125f);
    EXPECT_FLOAT_EQ(a, 0.25f);
    Run(0.125f);
    EXPECT_FLOAT_EQ(a, 0.625f);
    // Ten whole loops later the phase is the same, halfway from 0.25 to 1, so the value must not
    // have drifted.
    Run(10.0f);
    EXPECT_FLOAT_EQ(a, 0.625f);
    EXPECT_TRUE(sequence.IsActive());
}

TEST_F(SequenceTest, StartDelayPostponesEverything) {
    manager.CreateSequence().Append(Tween(a, 1.0f, 0.5f)).SetDelay(0.5f).OnComplete(Mark("done"));
    Run(0.5f);
    EXPECT_EQ(a, 0.0f);
    // The clock is at 0.75 s, of which 0.5 was delay, so the tween is 0.25 s into its 0.5.
    Run(0.25f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    Run(0.25f);
    EXPECT_EQ(events, std::vector<std::string>{"done@1.000000"});
}

TEST_F(SequenceTest, EmptyDelayedSequenceCompletesAfterItsDelay) {
    manager.CreateSequence().SetDelay(0.25f).OnComplete(Mark("done"));
    Run(1.0f);
    EXPECT_EQ(events, std::vector<std::string>{"done@0.250000"});
}

TEST_F(SequenceTest, KillWithoutCompletingStopsEveryItem) {
    TweenHandle inner = Tween(a, 1.0f, 1.0f).OnComplete(Mark("inner"));
    SequenceHandle sequence = manager.CreateSequence();
    sequence.Append(inner).AppendCallback(Mark("callback")).OnComplete(Mark("done"));
    Run(0.5f);
    sequence.Kill();
    // Killing the sequence also ends the handles of the items inside it, at once and without
    // another update.
    EXPECT_FALSE(inner.IsActive());
    Run(2.0f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(manager.RunningCount(), 0u);
}

TEST_F(SequenceTest, KillCompletingRunsTheRestAtOnce) {
    SequenceHandle sequence = manager.CreateSequence();
    sequence.Append(Tween(a, 1.0f, 1.0f)).AppendCallback(Mark("callback")).OnComplete(Mark("done"));
    Run(0.25f);
    // Two frames have run, so whatever the kill fires is stamped 0.25: the remaining callback
    // first, then the completion.
    sequence.Kill(true);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"callback@0.250000", "done@0.250000"}));
}

TEST_F(SequenceTest, ACallbackMayKillItsOwnSequence) {
    SequenceHandle sequence = manager.CreateSequence();
    // The tween after the callback has zero duration and would be due in the same frame, so a
    // staying at 0 shows that the kill takes effect before the next item runs.
    sequence.AppendCallback([&] { sequence.Kill(); })
        .Append(Tween(a, 1.0f, 0.0f))
        .OnComplete(Mark("done"));
    Run(1.0f);
    EXPECT_EQ(a, 0.0f);
    EXPECT_TRUE(events.empty());
}

TEST_F(SequenceTest, ALongFrameRunsEveryItemInOrder) {
    manager.CreateSequence()
        .AppendCallback(Mark("first"))
        .Append(Tween(a, 3.0f, 0.5f))
        .AppendCallback([&] { events.push_back("second sees " + std::to_string(a)); })
        .Append(Tween(a, 6.0f, 0.5f));
    // One step spans the whole sequence. The middle callback must see 3, the finished value of the
    // tween before it, rather than the final 6. The frame counter is not touched here, so Mark
    // prints time 0.
    manager.Update(5.0f);
    EXPECT_EQ(a, 6.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"first@0.000000", "second sees 3.000000"}));
}

TEST_F(SequenceTest, SequencesNest) {
    SequenceHandle first = manager.CreateSequence();
    first.Append(Tween(a, 1.0f, 0.25f)).Join(Tween(b, 1.0f, 0.25f));
    SequenceHandle second = manager.CreateSequence();
    second.Append(Tween(a, 2.0f, 0.25f)).Join(Tween(b, 2.0f, 0.25f));
    // A nested sequence takes up its own length: first fills 0 to 0.25 and second 0.25 to 0.5. At
    // 0.375 b is halfway from 1 to 2.
    manager.CreateSequence().Append(first).Append(second).OnComplete(Mark("done"));
    Run(0.25f);
    EXPECT_EQ(a, 1.0f);
    Run(0.125f);
    EXPECT_FLOAT_EQ(b, 1.5f);
    Run(0.125f);
    EXPECT_EQ(events, std::vector<std::string>{"done@0.500000"});
}

TEST_F(SequenceTest, EveryTargetDestroyedEndsTheSequenceSilently) {
    auto first = std::make_unique<Lifetime>();
    auto second = std::make_unique<Lifetime>();
    SequenceHandle sequence = manager.CreateSequence();
    sequence.Append(Tween(a, 1.0f, 1.0f).SetTarget(first->Handle()))
        .Join(Tween(b, 1.0f, 1.0f).SetTarget(second->Handle()))
        .AppendCallback(Mark("callback"))
        .OnComplete(Mark("done"));
    Run(0.5f);
    // Losing one target stops only its own tween: a freezes at 0.5 while b goes on to 0.75. Once
    // the second target is gone too, the sequence ends without its callback or completion.
    first.reset();
    Run(0.25f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 0.75f);
    second.reset();
    Run(1.0f);
    EXPECT_FLOAT_EQ(b, 0.75f);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, NestedCompletionsRunWhenTheirTweenEnds) {
    auto gone = std::make_unique<Lifetime>();
    manager.CreateSequence()
        .Append(Tween(a, 1.0f, 0.25f).OnComplete(Mark("a")))
        .Join(Tween(b, 1.0f, 0.5f).SetTarget(gone->Handle()).OnComplete(Mark("b")))
        .OnComplete(Mark("done"));
    // Destroyed before the first update, so b's completion does not run. Its tween still holds its
    // 0.5 s on the timeline, which is why "done" comes at 0.5 and not at 0.25.
    gone.reset();
    Run(1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"a@0.250000", "done@0.500000"}));
}

TEST_F(SequenceTest, RejectsMisuse) {
    SequenceHandle sequence = manager.CreateSequence();
    TweenHandle inner = Tween(a, 1.0f, 1.0f);
    sequence.Append(inner);
    // An item can belong to one sequence place only, and once inside it can no longer be killed or
    // delayed through its own handle.
    EXPECT_THROW(sequence.Append(inner), std::logic_error);
    EXPECT_THROW(sequence.Append(sequence), std::logic_error);
    EXPECT_THROW(inner.Kill(), std::logic_error);
    EXPECT_THROW(inner.SetDelay(1.0f), std::logic_error);
    EXPECT_THROW(sequence.SetEase(Ease::Linear), std::logic_error);
    // An endless item has no end, so nothing could be timed after it.
    EXPECT_THROW(sequence.Append(Tween(b, 1.0f, 1.0f).SetLoops(-1)), std::logic_error);
    EXPECT_THROW(sequence.Insert(-1.0f, Tween(b, 1.0f, 1.0f)), std::invalid_argument);

    TweenManager other;
    EXPECT_THROW(sequence.Append(other.To<float>([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f)),
                 std::logic_error);

    TweenHandle running = Tween(b, 1.0f, 1.0f);
    // This single frame starts both the loose tween and the sequence. A started tween can't be
    // added to a sequence, and a started sequence takes no more items.
    Run(kFrame);
    EXPECT_THROW(manager.CreateSequence().Append(running), std::logic_error);
    EXPECT_THROW(sequence.Append(Tween(b, 1.0f, 1.0f)), std::logic_error);
}

TEST_F(SequenceTest, ThrowingCallbackIsLoggedAndTheSequenceGoesOn) {
    LogCapture log;
    manager.CreateSequence()
        .AppendCallback([] { throw std::runtime_error("callback failed"); })
        .Append(Tween(a, 1.0f, 0.25f))
        .OnComplete(Mark("done"));
    Run(0.25f);
    EXPECT_TRUE(log.Contains("callback failed"));
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(events, std::vector<std::string>{"done@0.250000"});
}

}  // namespace
}  // namespace engine
