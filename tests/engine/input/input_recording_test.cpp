/*
 * Checks that recorded input survives the trip through its text file and that damaged files are
 * refused with a message naming the place. Tests fill an InputRecording with frames, times, a view
 * or a seed, write it to a temporary folder, and compare the text, the reread recording or the
 * frames that FrameAt gives. The file has a header line, then optional settings, then events in
 * frame order. FrameAt works out the held state and position of a frame from the events up to it.
 * Malformed files run through one parameterised test.
 */
#include "engine/input/input_recording.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include <unistd.h>

#include "tests/support/temporary_folder.h"

namespace engine {
namespace {

// The first string is the header that Write puts at the top; the list holds earlier headers that
// Read accepts as well. UnsizedView is left at its default, so a file without a view reads as
// having none.
const RecordingFormat kFormat{"test-input 1", {"older-input 1"}};

class InputRecordingTest : public ::testing::Test {
protected:
    std::filesystem::path WriteText(const std::string& text) {
        const auto path = _folder / "input.txt";
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the path is returned. Repeated calls in a test overwrite the same file.
        std::ofstream(path) << text;
        return path;
    }

    engine::TemporaryFolder _temporary;
    // Refers into _temporary, which must therefore stay declared above it.
    const std::filesystem::path& _folder = _temporary.Path();
};

// The position in the vector becomes the frame number. Frames without events are added too, and
// the recording decides what to keep of them.
InputRecording FromFrames(const std::vector<InputFrame>& frames) {
    InputRecording recording;
    for (std::size_t index = 0; index < frames.size(); ++index) {
        recording.Add(index, frames[index]);
    }
    return recording;
}

TEST_F(InputRecordingTest, RoundTripKeepsEveryFrame) {
    std::vector<InputFrame> frames(8);
    // The flags stand for pressed, held and released, followed by position and keys. A frame must
    // agree with the one before it: frame 2 repeats the held state and position of frame 1, has no
    // event of its own, and has to come back from frame 1 alone.
    frames[1] = {true, true, false, {540.5f, 960.25f}, {}};
    frames[2] = {false, true, false, {540.5f, 960.25f}, {}};
    frames[3] = {false, true, false, {530.125f, 900.0f}, {Key::Digit6}};
    frames[4] = {false, false, true, {530.125f, 700.0f}, {}};
    frames[5] = {false, false, false, {530.125f, 700.0f}, {Key::X, Key::Digit0}};
    // A press and release within one frame still count as held in that frame; the next frame then
    // shows the pointer up without an event.
    frames[6] = {true, true, true, {1.0f, 2.0f}, {}};
    frames[7] = {false, false, false, {1.0f, 2.0f}, {}};
    const auto path = _folder / "run.txt";
    FromFrames(frames).Write(path, kFormat);

    const InputRecording read = InputRecording::Read(path, kFormat);
    // Frame 6 holds the last event, so the length is 7. Frame 7 still compares equal below,
    // because a frame past the end repeats the last position.
    EXPECT_EQ(read.Length(), 7u) << "nothing happens in the last frame, so it is not stored";
    for (std::size_t index = 0; index < frames.size(); ++index) {
        EXPECT_EQ(read.FrameAt(index), frames[index]) << "frame " << index;
    }
}

// Presses and releases that share a frame are written in their order, each where it happened,
// and read back so; a file of one press or release a frame reads as frames of flags alone,
// as recordings always have.
TEST_F(InputRecordingTest, PressesAndReleasesKeepTheirOrderAndPlaceInAFrame) {
    const Vector2 a{10.0f, 20.0f};
    const Vector2 b{30.0f, 40.0f};
    const Vector2 c{50.0f, 60.0f};
    std::vector<InputFrame> frames(5);
    // The press happens at a but the frame ends at b, so the file needs a move after the press.
    // Frame 2 ends where its last press happened, so it needs no move line.
    frames[1] = {true, true, false, b, {}, {{PointerEdge::Press, a}}};
    frames[2] = {true, true, true, c, {}, {{PointerEdge::Release, b}, {PointerEdge::Press, c}}};
    // Release, press and release again: flags alone could not tell this from a single press and
    // release, so the edges are listed with their places.
    frames[3] = {
        true, true,
        true, b,
        {},   {{PointerEdge::Release, c}, {PointerEdge::Press, a}, {PointerEdge::Release, b}}};
    frames[4] = {false, false, false, b, {}, {}};
    const auto path = _folder / "run.txt";
    FromFrames(frames).Write(path, kFormat);
    std::ifstream file(path);
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    EXPECT_EQ(text,
              "test-input 1\n1 down 10 20\n1 move 30 40\n2 up 30 40\n2 down 50 60\n"
              "3 up 50 60\n3 down 10 20\n3 up 30 40\n");
    const InputRecording read = InputRecording::Read(path, kFormat);
    for (std::size_t index = 0; index < frames.size(); ++index) {
        EXPECT_EQ(read.FrameAt(index), frames[index]) << "frame " << index;
    }

    const auto old = InputRecording::Read(
        WriteText("test-input 1\n3 down 5 6\n4 move 7 8\n4 up 7 8\n5 down 1 1\n5 up 1 1\n"),
        kFormat);
    EXPECT_EQ(old.FrameAt(3), (InputFrame{true, true, false, {5.0f, 6.0f}, {}, {}}));
    EXPECT_EQ(old.FrameAt(4), (InputFrame{false, false, true, {7.0f, 8.0f}, {}, {}}));
    // A press followed by a release, both at the final position, is fully described by the three
    // flags, so the list of edges stays empty.
    EXPECT_EQ(old.FrameAt(5), (InputFrame{true, true, true, {1.0f, 1.0f}, {}, {}}));
}

TEST_F(InputRecordingTest, EscapeIsKeptByName) {
    InputRecording recording;
    recording.Add(4, {false, false, false, {}, {Key::Escape, Key::E}});
    const auto path = _folder / "run.txt";
    recording.Write(path, kFormat);
    std::ifstream file(path);
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    // Escape is written as a word and E as a letter, so the two cannot be confused. Reading
    // ignores case, as the lower-case file below shows.
    EXPECT_EQ(text, "test-input 1\n4 key Escape\n4 key E\n");
    EXPECT_EQ(InputRecording::Read(path, kFormat), recording);
    EXPECT_EQ(InputRecording::Read(WriteText("test-input 1\n4 key escape\n4 key e\n"), kFormat),
              recording);
}

TEST_F(InputRecordingTest, FileHoldsOnlyFramesWithEvents) {
    // Frames 0 to 11 stay empty and leave no trace in the file; the frame number on each line
    // carries the gap.
    std::vector<InputFrame> frames(14);
    frames[12] = {true, true, false, {540.0f, 960.0f}, {}};
    frames[13] = {false, true, false, {540.0f, 900.0f}, {Key::Digit6}};
    const auto path = _folder / "run.txt";
    FromFrames(frames).Write(path, kFormat);
    std::ifstream file(path);
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    // The move comes before the key within frame 13. The held flag has no line of its own, since
    // it follows from the press in frame 12.
    EXPECT_EQ(text, "test-input 1\n12 down 540 960\n13 move 540 900\n13 key 6\n");
}

TEST_F(InputRecordingTest, PlaybackPastTheEndKeepsThePointerWhereItWas) {
    const auto recording = InputRecording::Read(WriteText("test-input 1\n2 down 10 20\n"), kFormat);
    ASSERT_EQ(recording.Length(), 3u);
    EXPECT_FALSE(recording.FrameAt(0).PointerHeld);
    // No release was recorded, so the pointer is still held at frame 50. PointerDown is false,
    // because a press belongs to the one frame where it happened.
    const InputFrame after = recording.FrameAt(50);
    EXPECT_TRUE(after.PointerHeld);
    EXPECT_FALSE(after.PointerDown);
    EXPECT_EQ(after.PointerPosition, Vector2(10.0f, 20.0f));
}

// Frame numbers far apart cost nothing: a recording holds its events, not its frames. The last
// frame a run can reach is kept too.
TEST_F(InputRecordingTest, DistantFramesAreKeptSparsely) {
    // Frame numbers start at 0, so the last one is one below the limit and gives a recording of
    // exactly kMaxFrames frames.
    const std::uint64_t last = InputRecording::kMaxFrames - 1;
    const auto recording = InputRecording::Read(
        WriteText("test-input 1\n100000 down 1 2\n" + std::to_string(last) + " up 3 4\n"), kFormat);
    EXPECT_EQ(recording.Length(), InputRecording::kMaxFrames);
    EXPECT_FALSE(recording.FrameAt(99999).PointerHeld);
    EXPECT_TRUE(recording.FrameAt(100000).PointerDown);
    // Neither file line names this frame. Its held state and position come from the press at frame
    // 100000, the nearest event before it.
    EXPECT_TRUE(recording.FrameAt(last - 1).PointerHeld);
    EXPECT_EQ(recording.FrameAt(last - 1).PointerPosition, Vector2(1.0f, 2.0f));
    EXPECT_TRUE(recording.FrameAt(last).PointerUp);
    const auto path = _folder / "again.txt";
    recording.Write(path, kFormat);
    EXPECT_EQ(InputRecording::Read(path, kFormat), recording);
}

// A frame no run plays to is not recorded, so what is written can always be read back.
TEST(InputRecordingLimitTest, NoFramePastTheLongestRunIsRecorded) {
    InputRecording recording;
    recording.Add(InputRecording::kMaxFrames - 1, {false, false, false, {}, {Key::A}});
    // The first number that is refused. The length checked afterwards shows that the failed Add
    // left the recording as it was.
    EXPECT_THROW(recording.Add(InputRecording::kMaxFrames, {false, false, false, {}, {Key::B}}),
                 std::length_error);
    EXPECT_EQ(recording.Length(), InputRecording::kMaxFrames);
}

TEST_F(InputRecordingTest, TheViewIsWrittenFirstAndReadBack) {
    InputRecording recording;
    recording.SetView({540, 960});
    recording.Add(2, {true, true, false, {10.0f, 20.0f}, {}});
    const auto path = _folder / "run.txt";
    recording.Write(path, kFormat);
    std::ifstream file(path);
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    // The view stands between the header and the first event, the one place where Read accepts it.
    EXPECT_EQ(text, "test-input 1\nview 540 960\n2 down 10 20\n");
    EXPECT_EQ(InputRecording::Read(path, kFormat), recording);
}

// Measured frame times differ in their last bits; each must come back as the very float the
// run's loop took, and one that stays is written once.
TEST_F(InputRecordingTest, FrameTimesSeedAndLengthComeBackExactly) {
    // Frame 1 repeats the time of frame 0 and gets no line. Frame 4 is the next float above 1/120,
    // so its text needs enough digits to tell them apart: 0.008333335 against 0.008333334.
    const std::vector<float> times{
        1.0f / 120.0f, 1.0f / 120.0f, 0.0083412f, 0.0f, std::nextafter(1.0f / 120.0f, 1.0f),
        1.0f / 3.0f};
    InputRecording recording;
    recording.SetView({540, 960});
    // The largest seed a file may hold, 2 to the power of 32 minus 1.
    recording.SetSeed(4294967295u);
    for (std::size_t frame = 0; frame < times.size(); ++frame) {
        recording.AddFrameTime(frame, times[frame]);
    }
    recording.Add(2, {true, true, false, {10.0f, 20.0f}, {}});
    // The last frame with anything stored is 5, so a length of 40 cannot be worked out from the
    // lines and is written as a setting of its own.
    recording.SetLength(40);
    const auto path = _folder / "run.txt";
    recording.Write(path, kFormat);

    const InputRecording read = InputRecording::Read(path, kFormat);
    EXPECT_EQ(read, recording);
    EXPECT_EQ(read.Seed(), 4294967295u);
    EXPECT_EQ(read.Length(), 40u) << "the run went on after its last event";
    for (std::size_t frame = 0; frame < times.size(); ++frame) {
        // Must be an ASSERT, since the optional is dereferenced next.
        ASSERT_TRUE(read.FrameSecondsAt(frame));
        // Compares bits, because float equality would accept -0 for 0.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(*read.FrameSecondsAt(frame)),
                  std::bit_cast<std::uint32_t>(times[frame]))
            << "frame " << frame;
    }
    EXPECT_EQ(read.FrameSecondsAt(39), times.back()) << "the last time holds to the end";
    std::ifstream file(path);
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    EXPECT_EQ(text,
              "test-input 1\nview 540 960\nseed 4294967295\nframes 40\n0 time 0.008333334\n"
              "2 time 0.0083412\n2 down 10 20\n3 time 0\n4 time 0.008333335\n5 time 0.33333334\n");
}

TEST_F(InputRecordingTest, AFileWithoutTimesLeavesTheTimeToTheReplay) {
    const auto recording =
        InputRecording::Read(WriteText("older-input 1\n2 down 10 20\n"), kFormat);
    EXPECT_EQ(recording.FrameSecondsAt(0), std::nullopt);
    EXPECT_EQ(recording.FrameSecondsAt(2), std::nullopt);
    EXPECT_EQ(recording.Seed(), std::nullopt);
    const auto later = InputRecording::Read(WriteText("test-input 1\n5 time 0.01\n"), kFormat);
    // A time holds from its own frame onwards and is not carried back to earlier frames.
    EXPECT_EQ(later.FrameSecondsAt(4), std::nullopt);
    EXPECT_EQ(later.FrameSecondsAt(5), 0.01f);
}

TEST(InputRecordingTimeTest, TimesNoLoopRunsAreRefused) {
    InputRecording recording;
    // A frame time must lie between 0 and 1 second. NaN is listed because every ordered comparison
    // with it is false, so a check that looks only for values below 0 or above 1 would let it
    // through.
    for (const float seconds : {-0.001f, 1.5f, std::numeric_limits<float>::quiet_NaN(),
                                std::numeric_limits<float>::infinity()}) {
        EXPECT_THROW(recording.AddFrameTime(1, seconds), std::invalid_argument) << seconds;
    }
    EXPECT_THROW(recording.AddFrameTime(InputRecording::kMaxFrames, 0.01f), std::length_error);
    // A length may equal kMaxFrames while a frame number may not, so the two limits are tested one
    // apart.
    EXPECT_THROW(recording.SetLength(InputRecording::kMaxFrames + 1), std::length_error);
}

TEST_F(InputRecordingTest, AFileWithoutAViewTakesTheFormatsUnsizedView) {
    const auto path = WriteText("test-input 1\n2 down 10 20\n");
    EXPECT_EQ(InputRecording::Read(path, kFormat).View(), std::nullopt);
    RecordingFormat sized = kFormat;
    // Stands in for the missing view line. The same file is read with both formats, so the
    // difference comes from the format alone.
    sized.UnsizedView = ViewSize{540, 960};
    EXPECT_EQ(InputRecording::Read(path, sized).View(), (ViewSize{540, 960}));
}

// Positions keep their place in the view: the same share of its width and height.
TEST_F(InputRecordingTest, PlaybackScalesPositionsIntoTheRunningView) {
    InputRecording recording;
    recording.Add(1, {true, true, false, {270.0f, 240.0f}, {}});
    // Asked before SetView, so there is no recorded size to scale from.
    EXPECT_EQ(recording.FrameAt(1, {1080, 1920}).PointerPosition, Vector2(270.0f, 240.0f))
        << "a recording of no known view plays as it is";
    recording.SetView({540, 960});
    // X 270 is half of 540 and becomes half of 1080, which is 540. Y 240 is a quarter of 960 and
    // becomes a quarter of 1920, which is 480.
    EXPECT_EQ(recording.FrameAt(1, {1080, 1920}).PointerPosition, Vector2(540.0f, 480.0f));
    // Width and height scale separately: a quarter of 480 is 120, while X stays 540. Frame 5 lies
    // past the last event, so a position carried forward is scaled too.
    EXPECT_EQ(recording.FrameAt(5, {1080, 480}).PointerPosition, Vector2(540.0f, 120.0f));
    EXPECT_EQ(recording.FrameAt(1, {540, 960}), recording.FrameAt(1));
    EXPECT_EQ(ScaledToView(recording.FrameAt(1), {540, 960}, {0, 0}), recording.FrameAt(1))
        << "an empty view, as of a minimised window, maps nothing";
}

TEST(InputRecordingViewTest, ViewsOfNoSizeOrAbsurdSizeAreRefused) {
    InputRecording recording;
    // Covers a zero width, a negative height and a width one above the limit. None of the refused
    // views may stay in the recording, as the last check shows.
    for (const ViewSize view :
         {ViewSize{0, 960}, ViewSize{540, -1}, ViewSize{InputRecording::kMaxViewSide + 1, 960}}) {
        EXPECT_THROW(recording.SetView(view), std::invalid_argument);
    }
    EXPECT_EQ(recording.View(), std::nullopt);
}

struct MalformedCase {
    const char* Name;
    const char* Text;
    const char* Expected;  // part of the message after "line N: "
};

class MalformedRecordingTest : public InputRecordingTest,
                               public ::testing::WithParamInterface<MalformedCase> {};

// The message must hold both the path and the expected part. FAIL leaves the test at once when
// Read accepts the text, so a missing error is reported by the name of the case.
TEST_P(MalformedRecordingTest, NamesFileLineAndFault) {
    const auto path = WriteText(GetParam().Text);
    try {
        InputRecording::Read(path, kFormat);
        FAIL() << "no error for " << GetParam().Name;
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find(path.string()), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().Expected), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, MalformedRecordingTest,
    ::testing::Values(
        MalformedCase{"NoHeader", "12 down 1 2\n", "line 1: first line must be"},
        MalformedCase{"OtherVersion", "test-input 2\n", "line 1: first line"},
        MalformedCase{"UnknownWord", "test-input 1\n1 jump 1 2\n", "line 2: unknown word \"jump\""},
        MalformedCase{"MissingNumber", "test-input 1\n\n1 down 5\n", "line 3: missing number"},
        MalformedCase{"NotANumber", "test-input 1\n1 move 5 abc\n",
                      "line 2: not a number: \"abc\""},
        MalformedCase{"NotFinite", "test-input 1\n1 move 5 inf\n", "line 2: not a number"},
        MalformedCase{"BadFrame", "test-input 1\n-3 up 1 1\n", "line 2: frame number expected"},
        MalformedCase{"FramePastTheLongestRun", "test-input 1\n67108864 key A\n",
                      "line 2: frame \"67108864\" is past the longest run a recording plays "
                      "(67108864 frames"},
        MalformedCase{"FrameOfAMillionYears", "test-input 1\n1 key A\n1000000000000 up 1 1\n",
                      "line 3: frame \"1000000000000\" is past the longest run"},
        MalformedCase{"LargestFrameNumber", "test-input 1\n18446744073709551615 up 1 1\n",
                      "line 2: frame \"18446744073709551615\" is past the longest run"},
        MalformedCase{"FrameNumberBeyondAnyCount", "test-input 1\n99999999999999999999 up 1 1\n",
                      "line 2: frame \"99999999999999999999\" is past the longest run"},
        MalformedCase{"OutOfOrder", "test-input 1\n5 down 1 1\n4 up 1 1\n",
                      "line 3: frames out of order"},
        MalformedCase{"BadKey", "test-input 1\n3 key F1\n", "line 2: bad key \"F1\""},
        MalformedCase{"TrailingWord", "test-input 1\n3 key A B\n", "line 2: unexpected \"B\""},
        MalformedCase{"NoEvent", "test-input 1\n3\n", "line 2: frame number and event"},
        MalformedCase{"ViewAfterEvent", "test-input 1\n3 key A\nview 540 960\n",
                      "line 3: the view must come once, before the first event"},
        MalformedCase{"SecondView", "test-input 1\nview 540 960\nview 540 960\n",
                      "line 3: the view"},
        MalformedCase{"ViewOfNoWidth", "test-input 1\nview 0 960\n", "line 2: view side"},
        MalformedCase{"ViewTooLarge", "test-input 1\nview 540 99999999\n", "line 2: view side"},
        MalformedCase{"ViewNotANumber", "test-input 1\nview 540.5 960\n", "line 2: view side"},
        MalformedCase{"ViewMissingHeight", "test-input 1\nview 540\n", "line 2: missing number"},
        MalformedCase{"SeedAfterEvent", "test-input 1\n3 key A\nseed 4\n",
                      "line 3: the seed must come once, before the first event"},
        MalformedCase{"SecondFrames", "test-input 1\nframes 4\nframes 4\n",
                      "line 3: the frames must come once"},
        MalformedCase{"SeedTooLarge", "test-input 1\nseed 4294967296\n",
                      "line 2: seed of 0 to 4294967295 expected"},
        MalformedCase{"NegativeSeed", "test-input 1\nseed -1\n", "line 2: seed of 0 to"},
        MalformedCase{"FramesPastTheLongestRun", "test-input 1\nframes 67108865\n",
                      "line 2: frame count of 0 to 67108864 expected"},
        MalformedCase{"NegativeTime", "test-input 1\n1 time -0.01\n",
                      "line 2: frame time of 0 to 1 seconds expected, found \"-0.01\""},
        MalformedCase{"LongTime", "test-input 1\n1 time 2\n", "line 2: frame time of 0 to 1"},
        MalformedCase{"TimeNotANumber", "test-input 1\n1 time nan\n", "line 2: frame time"},
        MalformedCase{"SecondTimeOfAFrame", "test-input 1\n1 time 0.01\n1 time 0.02\n",
                      "line 3: a second time for frame 1"},
        MalformedCase{"TimeOutOfOrder", "test-input 1\n5 time 0.01\n4 up 1 1\n",
                      "line 3: frames out of order"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(InputRecordingTest, MissingFileNamesThePath) {
    const auto path = _folder / "absent.txt";
    EXPECT_THROW(
        {
            try {
                InputRecording::Read(path, kFormat);
            } catch (const std::runtime_error& error) {
                // Checks the message first and then rethrows, because EXPECT_THROW needs to see
                // the exception itself.
                EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos);
                throw;
            }
        },
        std::runtime_error);
}

// A file's words reach the message escaped and cut short: no forged lines, no terminal
// sequences, no line as long as the file.
TEST_F(InputRecordingTest, QuotedWordsAreEscapedAndCut) {
    // One word without spaces, made of a raw escape byte, a backslash followed by the letter n,
    // and 1048576 letters w. The doubled backslash keeps it from being a line break, which would
    // end the word.
    const auto path =
        WriteText("test-input 1\n1 \x1b[2J\\nwarning:" + std::string(1 << 20, 'w') + " 1 2\n");
    try {
        InputRecording::Read(path, kFormat);
        FAIL();
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        EXPECT_EQ(message.find('\x1b'), std::string::npos) << message;
        EXPECT_NE(message.find("unknown word \"\\u001b[2J"), std::string::npos) << message;
        EXPECT_LT(message.size(), 400u) << message;
    }
}

TEST_F(InputRecordingTest, OnlyRegularFilesOfRealSizeAreRead) {
    // Reading /dev/zero would not come to an end, and /dev/null would look like an empty file.
    // Both must be refused for what they are, before their content matters.
    for (const char* path : {"/dev/zero", "/dev/null"}) {
        try {
            InputRecording::Read(path, kFormat);
            ADD_FAILURE() << path << " was read";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find("a device, not a regular file"),
                      std::string::npos)
                << error.what();
        }
    }
}

// Recordings made before the program took its present name still play.
TEST(InputRecordingFormatTest, AnEarlierHeaderIsStillRead) {
    // This test has no fixture and so no temporary folder. The process id in the name keeps test
    // processes that run at the same time from sharing the file.
    const auto path = std::filesystem::temp_directory_path() /
                      ("earlier_header_" + std::to_string(::getpid()) + ".txt");
    std::ofstream(path) << "older-input 1\n2 down 10 20\n";
    const auto recording = InputRecording::Read(path, kFormat);
    // Removed before the checks, so a failing ASSERT does not leave the file behind.
    std::filesystem::remove(path);
    ASSERT_EQ(recording.Length(), 3u);
    EXPECT_TRUE(recording.FrameAt(2).PointerDown);
}

}  // namespace
}  // namespace engine
