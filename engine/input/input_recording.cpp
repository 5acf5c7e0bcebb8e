/*
 * Stores input as sparse, index-ordered lists of pointer changes, press and release edges, key
 * presses and frame times, and converts them to and from a line-based text. Add and AddFrameTime
 * append to the lists; PointerAt, FrameAt and FrameSecondsAt rebuild any frame by binary search,
 * carrying the last known state over the gaps. Text merges the lists frame by frame, and Parse
 * fills them again from such lines. Frames must be added in ascending order, since the searches
 * and the merge rely on sorted lists.
 */
#include "engine/input/input_recording.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/number_text.h"
#include "engine/core/regular_file.h"

namespace engine {

namespace {

void WritePointer(std::ostream& out, std::uint64_t index, std::string_view word, Vector2 position) {
    out << index << ' ' << word << ' ' << NumberText::Format(position.x) << ' '
        << NumberText::Format(position.y) << '\n';
}

void WriteKey(std::ostream& out, std::uint64_t index, Key key) {
    out << index << " key " << KeyName(key) << '\n';
}

// The returned views point into the caller's line, so they are good only until that line changes.
// Carriage return counts as a separator, which lets files with CRLF line ends parse the same way.
std::vector<std::string_view> SplitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t start = line.find_first_not_of(" \t\r");
    while (start != std::string_view::npos) {
        const std::size_t end = line.find_first_of(" \t\r", start);
        // A word that runs to the end of the line has end == npos; substr then takes the rest, and
        // the next search from npos finds nothing and ends the loop.
        words.push_back(line.substr(start, end == std::string_view::npos ? end : end - start));
        start = line.find_first_not_of(" \t\r", end);
    }
    return words;
}

// Indices run from 0 to kMaxFrames - 1, so kMaxFrames itself is the first one refused. Callers
// check here before they narrow an index to 32 bits.
void RequireRecordable(std::uint64_t frameIndex) {
    if (frameIndex >= InputRecording::kMaxFrames) {
        throw std::length_error("a recording holds at most " +
                                std::to_string(InputRecording::kMaxFrames) +
                                " frames, over six days at 120 frames a second");
    }
}

}  // namespace

// Parses one line of a recording; throws with the file and line number on any fault, quoting
// the file's words escaped and cut short.
class InputRecording::LineParser {
public:
    // The name is held by reference, so it has to outlive the parser.
    LineParser(const std::string& name, int lineNumber) : _name(name), _lineNumber(lineNumber) {}

    [[noreturn]] void Fail(const std::string& what) const {
        throw std::runtime_error("Input recording " + _name + ", line " +
                                 std::to_string(_lineNumber) + ": " + what);
    }

    std::uint64_t FrameIndex(std::string_view word) const {
        std::uint64_t value = 0;
        const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
        // Digits too large for 64 bits are reported by from_chars as out of range, and get the
        // same message as a readable number at or past the limit. A word such as "12x" stops
        // before the x and falls through to the next check.
        if (result.ec == std::errc::result_out_of_range ||
            (result.ec == std::errc() && result.ptr == word.data() + word.size() &&
             value >= InputRecording::kMaxFrames)) {
            Fail("frame " + Log::Quote(word) + " is past the longest run a recording plays (" +
                 std::to_string(InputRecording::kMaxFrames) +
                 " frames, over six days at 120 frames a second)");
        }
        if (result.ec != std::errc() || result.ptr != word.data() + word.size()) {
            Fail("frame number expected, found " + Log::Quote(word));
        }
        return value;
    }

    int ViewSide(std::string_view word) const {
        int value = 0;
        const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
        // The end pointer is compared as well because from_chars accepts a numeric prefix: "640px"
        // would otherwise read as 640. The value is signed, so "-5" parses and is then refused by
        // the lower bound.
        if (result.ec != std::errc() || result.ptr != word.data() + word.size() || value < 1 ||
            value > InputRecording::kMaxViewSide) {
            Fail("view side of 1 to " + std::to_string(InputRecording::kMaxViewSide) +
                 " pixels expected, found " + Log::Quote(word));
        }
        return value;
    }

    // Used with unsigned types, for which from_chars does not accept a minus sign; that is why
    // only the upper bound is tested. The bound itself is allowed.
    template <typename T>
    T Whole(std::string_view word, T max, const std::string& what) const {
        T value{};
        const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
        if (result.ec != std::errc() || result.ptr != word.data() + word.size() || value > max) {
            Fail(what + " of 0 to " + std::to_string(max) + " expected, found " + Log::Quote(word));
        }
        return value;
    }

    float FrameSeconds(std::string_view word) const {
        const std::optional<float> value = NumberText::ParseFloat(word);
        if (!value || *value < 0.0f || *value > InputRecording::kMaxFrameSeconds) {
            Fail("frame time of 0 to " + NumberText::Format(InputRecording::kMaxFrameSeconds) +
                 " seconds expected, found " + Log::Quote(word));
        }
        return *value;
    }

    float Coordinate(std::string_view word) const {
        const std::optional<float> value = NumberText::ParseFloat(word);
        if (!value) {
            Fail("not a number: " + Log::Quote(word));
        }
        return *value;
    }

    // Callers run this before they index into words. The list must not be empty, because the
    // message for a short line quotes its last word; for a long line, words[count] is the first
    // one too many.
    void ExpectWordCount(const std::vector<std::string_view>& words, std::size_t count) const {
        if (words.size() < count) {
            Fail("missing number after " + Log::Quote(words.back()));
        }
        if (words.size() > count) {
            Fail("unexpected " + Log::Quote(words[count]) + " at the end of the line");
        }
    }

private:
    const std::string& _name;
    int _lineNumber;
};

// Stores a pointer entry only for a frame with an edge or a new position; idle frames are rebuilt
// by PointerAt from the entry before them. Before the first entry the pointer counts as resting at
// (0, 0), so a first frame there without edges stores nothing.
void InputRecording::Add(std::uint64_t frameIndex, const InputFrame& frame) {
    RequireRecordable(frameIndex);
    const auto index = static_cast<std::uint32_t>(frameIndex);
    const bool moved = frame.PointerPosition != PointerAt(frameIndex).PointerPosition;
    if (frame.PointerDown || frame.PointerUp || moved) {
        // Held and HeldAtEnd differ for a tap inside one frame: the frame itself reads as held,
        // but the frames after it must not.
        _pointer.push_back({index, frame.PointerDown, frame.PointerHeld, frame.PointerUp,
                            HeldAtEnd(frame), frame.PointerPosition});
        // AddEdges takes the index, flags and position from the last pointer entry, so the entry
        // has to be pushed first.
        AddEdges(frame.PointerEvents);
    }
    for (Key key : frame.KeysPressed) {
        _keys.push_back({index, static_cast<std::uint32_t>(key)});
    }
}

void InputRecording::AddFrameTime(std::uint64_t frameIndex, float seconds) {
    RequireRecordable(frameIndex);
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(seconds >= 0.0f && seconds <= kMaxFrameSeconds)) {
        throw std::invalid_argument("a frame time is 0 to " + NumberText::Format(kMaxFrameSeconds) +
                                    " seconds, not " + NumberText::Format(seconds));
    }
    // Only changes are kept: times 0.01, 0.01, 0.02 for frames 0, 1, 2 leave entries at 0 and 2,
    // and FrameSecondsAt(1) finds the one at 0.
    if (_times.empty() || _times.back().Seconds != seconds) {
        _times.push_back({static_cast<std::uint32_t>(frameIndex), seconds});
    }
}

std::optional<float> InputRecording::FrameSecondsAt(std::uint64_t frameIndex) const {
    // Finds the first entry past the frame; the one before it is in force. With none before it, no
    // time is known yet and the result is empty.
    const auto after = std::upper_bound(
        _times.begin(), _times.end(), frameIndex,
        [](std::uint64_t index, const TimeEntry& entry) { return index < entry.Index; });
    if (after == _times.begin()) {
        return std::nullopt;
    }
    return (after - 1)->Seconds;
}

// One past the last index stored in any list, or 0 when all are empty. Looking at the back of each
// list is enough because they are in ascending order.
std::uint64_t InputRecording::RecordedLength() const {
    const std::uint64_t pointer = _pointer.empty() ? 0 : _pointer.back().Index + 1ull;
    const std::uint64_t keys = _keys.empty() ? 0 : _keys.back().Index + 1ull;
    const std::uint64_t times = _times.empty() ? 0 : _times.back().Index + 1ull;
    return std::max({pointer, keys, times});
}

// The set length can exceed the last event, which keeps an idle tail. If events go further they
// win: a length of 100 with a key at frame 149 gives 150.
std::uint64_t InputRecording::Length() const {
    return std::max(_length, RecordedLength());
}

void InputRecording::SetLength(std::uint64_t frames) {
    if (frames > kMaxFrames) {
        // Inside this branch the last index is at least kMaxFrames, so the call throws. A count of
        // exactly kMaxFrames is accepted, since its last index is one lower.
        RequireRecordable(frames - 1);
    }
    _length = frames;
}

// Before the first entry this is a default frame, between entries it is the carried state without
// edges, and on an entry it is that entry with its stored edges. With a press at frame 10 and a
// release at 20, frame 15 reads held with no edge and frame 25 reads not held.
InputFrame InputRecording::PointerAt(std::uint64_t frameIndex) const {
    const auto after = std::upper_bound(
        _pointer.begin(), _pointer.end(), frameIndex,
        [](std::uint64_t index, const PointerEntry& entry) { return index < entry.Index; });
    if (after == _pointer.begin()) {
        return {};
    }
    const PointerEntry& last = *(after - 1);
    if (last.Index != frameIndex) {
        return {false, last.HeldAtEnd != 0, false, last.Position, {}, {}};
    }
    InputFrame frame{last.Down != 0, last.Held != 0, last.Up != 0, last.Position, {}, {}};
    // An entry may have no stored edges when its flags imply them; PointerEvents then stays empty,
    // as InputFrame allows.
    const auto first = std::lower_bound(
        _edges.begin(), _edges.end(), frameIndex,
        [](const EdgeEntry& edge, std::uint64_t index) { return edge.Index < index; });
    for (auto edge = first; edge != _edges.end() && edge->Index == frameIndex; ++edge) {
        frame.PointerEvents.push_back(
            {edge->Release != 0 ? PointerEdge::Release : PointerEdge::Press, edge->Position});
    }
    return frame;
}

InputFrame InputRecording::FrameAt(std::uint64_t frameIndex) const {
    InputFrame frame = PointerAt(frameIndex);
    // Several keys can share one frame, so this starts at the first of them and walks on, keeping
    // the order they were added.
    const auto first = std::lower_bound(
        _keys.begin(), _keys.end(), frameIndex,
        [](const KeyPress& press, std::uint64_t index) { return press.Index < index; });
    for (auto press = first; press != _keys.end() && press->Index == frameIndex; ++press) {
        frame.KeysPressed.push_back(static_cast<Key>(press->Name));
    }
    return frame;
}

InputFrame ScaledToView(InputFrame frame, ViewSize from, ViewSize to) {
    const auto empty = [](ViewSize view) { return view.Width <= 0 || view.Height <= 0; };
    // An empty view on either side leaves the frame as it is, which also keeps a zero out of the
    // divisors. Each axis has its own factor: from 800 x 600 to 1600 x 600, (100, 50) becomes
    // (200, 50).
    if (!empty(from) && !empty(to) && from != to) {
        const Vector2 scale(static_cast<float>(to.Width) / static_cast<float>(from.Width),
                            static_cast<float>(to.Height) / static_cast<float>(from.Height));
        frame.PointerPosition *= scale;
        for (PointerEvent& event : frame.PointerEvents) {
            event.Position *= scale;
        }
    }
    return frame;
}

InputFrame InputRecording::FrameAt(std::uint64_t frameIndex, ViewSize playedIn) const {
    // Without a recorded view both sizes are playedIn, so nothing is scaled.
    return ScaledToView(FrameAt(frameIndex), _view.value_or(playedIn), playedIn);
}

// Accepts the same range as LineParser::ViewSide, so a view set here can be read back from the
// written text.
void InputRecording::SetView(ViewSize view) {
    const auto fits = [](int side) { return side >= 1 && side <= kMaxViewSide; };
    if (!fits(view.Width) || !fits(view.Height)) {
        throw std::invalid_argument("a view is 1 to " + std::to_string(kMaxViewSide) +
                                    " pixels a side, not " + std::to_string(view.Width) + " x " +
                                    std::to_string(view.Height));
    }
    _view = view;
}

// Returns the entry of this frame, appending one if the last entry belongs to another frame. The
// index must not be lower than the last one, or the list loses its order; Parse checks that before
// calling.
InputRecording::PointerEntry& InputRecording::PointerEntryAt(std::uint64_t frameIndex) {
    if (_pointer.empty() || _pointer.back().Index != frameIndex) {
        const InputFrame carried = PointerAt(frameIndex);
        // The new entry starts without edges and with the pointer state carried from earlier
        // frames, so a lone move during a drag stays held.
        _pointer.push_back({static_cast<std::uint32_t>(frameIndex), 0, carried.PointerHeld, 0,
                            carried.PointerHeld, carried.PointerPosition});
    }
    return _pointer.back();
}

// Keeps only edges that the last entry's flags cannot express. A tap pressed and released at the
// entry's position stores nothing; a flick pressed at (1, 1) and released at (9, 1) stores both
// edges, because the flags would put the press at (9, 1). The entry must already have its final
// flags and position.
void InputRecording::AddEdges(const std::vector<PointerEvent>& events) {
    const PointerEntry& entry = _pointer.back();
    InputFrame frame{entry.Down != 0, entry.Held != 0, entry.Up != 0, entry.Position, {}, events};
    for (const PointerEvent& event : Simplified(std::move(frame)).PointerEvents) {
        _edges.push_back(
            {entry.Index, event.Edge == PointerEdge::Release ? 1u : 0u, event.Position});
    }
}

void InputRecording::WriteFlags(std::ostream& out, const PointerEntry& entry,
                                Vector2 previousPosition) {
    // A down line carries its position, so a separate move is needed only without a press. Down is
    // written before up, the order ForEachPointerEvent gives the flags.
    if (entry.Down != 0) {
        WritePointer(out, entry.Index, "down", entry.Position);
    } else if (entry.Position != previousPosition) {
        WritePointer(out, entry.Index, "move", entry.Position);
    }
    if (entry.Up != 0) {
        WritePointer(out, entry.Index, "up", entry.Position);
    }
}

// The edge iterator is shared across calls and moves past the edges written here. This works
// because entries are visited in the order their edges were stored, so it waits at the first edge
// of a later entry.
void InputRecording::WritePointerEntry(std::ostream& out, const PointerEntry& entry,
                                       std::deque<EdgeEntry>::const_iterator& edge,
                                       std::deque<EdgeEntry>::const_iterator edgesEnd,
                                       Vector2 previousPosition) {
    if (edge == edgesEnd || edge->Index != entry.Index) {
        WriteFlags(out, entry, previousPosition);
        return;
    }
    Vector2 at = entry.Position;
    for (; edge != edgesEnd && edge->Index == entry.Index; ++edge) {
        WritePointer(out, entry.Index, edge->Release != 0 ? "up" : "down", edge->Position);
        at = edge->Position;
    }
    // The parser takes the last position of a frame as its final one. If the pointer moved on
    // after its last edge, as in a release at (5, 1) and an end at (9, 1), a closing move line
    // keeps that.
    if (at != entry.Position) {
        WritePointer(out, entry.Index, "move", entry.Position);
    }
}

void InputRecording::Write(const std::filesystem::path& path, const RecordingFormat& format) const {
    WriteWholeFile(path, Text(format));
}

std::string InputRecording::Text(const RecordingFormat& format) const {
    std::ostringstream text;
    text << format.Header << '\n';
    if (_view) {
        text << "view " << _view->Width << ' ' << _view->Height << '\n';
    }
    if (_seed) {
        text << "seed " << *_seed << '\n';
    }
    if (_length > 0) {
        text << "frames " << _length << '\n';
    }
    // Frame by frame: its time, then its pointer lines, then its keys.
    auto time = _times.begin();
    auto pointer = _pointer.begin();
    auto key = _keys.begin();
    auto edge = _edges.begin();
    // Matches the position PointerAt assumes before the first entry, so a move line is left out
    // exactly when reading would give the same position.
    Vector2 previousPosition{0.0f, 0.0f};
    // A finished list reports kMaxFrames, an index no recordable frame has. It never matches the
    // current frame, and once all three lists are finished it ends the loop.
    const auto indexOf = [](const auto& at, const auto& end) {
        return at == end ? kMaxFrames : static_cast<std::uint64_t>(at->Index);
    };
    for (std::uint64_t index = 0; index < kMaxFrames;) {
        if (indexOf(time, _times.end()) == index) {
            text << index << " time " << NumberText::Format(time->Seconds) << '\n';
            ++time;
        }
        if (indexOf(pointer, _pointer.end()) == index) {
            WritePointerEntry(text, *pointer, edge, _edges.end(), previousPosition);
            previousPosition = pointer->Position;
            ++pointer;
        }
        for (; indexOf(key, _keys.end()) == index; ++key) {
            WriteKey(text, index, static_cast<Key>(key->Name));
        }
        // Jumps to the nearest frame that still has something to write. With a time at 0 and a
        // pointer entry and a key at 40, the loop visits 0 and 40 and then stops.
        index = std::min({indexOf(time, _times.end()), indexOf(pointer, _pointer.end()),
                          indexOf(key, _keys.end())});
    }
    return text.str();
}

InputRecording InputRecording::Read(const std::filesystem::path& path,
                                    const RecordingFormat& format) {
    std::string text;
    try {
        text = ReadRegularFile(path, kMaxFileBytes);
    } catch (const RefusedFileError& error) {
        throw std::runtime_error("Input recording " + path.string() +
                                 " is refused: " + error.what());
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(std::string("Cannot read the input recording: ") + error.what());
    }
    std::istringstream stream(std::move(text));
    // Parsing stays outside the try block, so its errors, which already name the file and line,
    // are not wrapped in the "Cannot read" message.
    return Parse(stream, path.string(), format);
}

void InputRecording::ParseHeaderLine(InputRecording& recording,
                                     const std::vector<std::string_view>& words,
                                     const LineParser& parser) {
    if (words[0] == "view") {
        parser.ExpectWordCount(words, 3);
        recording._view = ViewSize{parser.ViewSide(words[1]), parser.ViewSide(words[2])};
    } else if (words[0] == "seed") {
        parser.ExpectWordCount(words, 2);
        recording._seed = parser.Whole<std::uint32_t>(
            words[1], std::numeric_limits<std::uint32_t>::max(), "seed");
    } else {
        // The caller passes only view, seed and frames lines, so this branch is frames. kMaxFrames
        // is allowed here because this is a count, while FrameIndex refuses it as an index.
        parser.ExpectWordCount(words, 2);
        recording._length = parser.Whole<std::uint64_t>(words[1], kMaxFrames, "frame count");
    }
}

// Reads the header line, then at most one each of view, seed and frames, then events in ascending
// frame order. Pointer lines of one frame build up a single entry, and their edges wait in a local
// list until the frame is complete.
InputRecording InputRecording::Parse(std::istream& text, const std::string& name,
                                     const RecordingFormat& format) {
    std::string line;
    const auto isHeader = [&line](const std::string& header) {
        // Compared word by word, so extra spaces or a trailing carriage return do not matter. The
        // lambda refers to line, and so sees what getline has just read.
        return SplitWords(line) == SplitWords(header);
    };
    if (!std::getline(text, line) ||
        !(isHeader(format.Header) ||
          std::any_of(format.EarlierHeaders.begin(), format.EarlierHeaders.end(), isHeader))) {
        LineParser(name, 1).Fail("first line must be '" + format.Header + "'");
    }
    InputRecording recording;
    // The fallback for a text without a view line; a view line replaces it.
    recording._view = format.UnsizedView;
    bool headerOpen = true;
    std::vector<std::string> headerSeen;
    // The presses and releases of the last pointer entry, in the order they came.
    std::vector<PointerEvent> edges;
    for (int lineNumber = 2; std::getline(text, line); ++lineNumber) {
        const std::vector<std::string_view> words = SplitWords(line);
        if (words.empty()) {
            continue;
        }
        const LineParser parser(name, lineNumber);
        if (words[0] == "view" || words[0] == "seed" || words[0] == "frames") {
            if (!headerOpen ||
                std::find(headerSeen.begin(), headerSeen.end(), words[0]) != headerSeen.end()) {
                parser.Fail("the " + std::string(words[0]) +
                            " must come once, before the first event");
            }
            // Copied into a string because words points into line, which the next getline
            // overwrites.
            headerSeen.emplace_back(words[0]);
            ParseHeaderLine(recording, words, parser);
            continue;
        }
        headerOpen = false;
        if (words.size() < 2) {
            parser.Fail("frame number and event expected");
        }
        const std::uint64_t index = parser.FrameIndex(words[0]);
        // RecordedLength is the last stored index plus one, so an equal index passes and one frame
        // can have several lines. After an event at frame 7 the length is 8: index 7 is accepted,
        // 6 is refused.
        if (index + 1 < recording.RecordedLength()) {
            parser.Fail("frames out of order: " + std::to_string(index) + " after " +
                        std::to_string(recording.RecordedLength() - 1));
        }
        const std::string_view word = words[1];
        if (word == "key") {
            parser.ExpectWordCount(words, 3);
            const std::optional<Key> key = KeyFromName(words[2]);
            if (!key) {
                parser.Fail("bad key " + Log::Quote(words[2]) + " (0-9, A-Z or Escape expected)");
            }
            recording._keys.push_back(
                {static_cast<std::uint32_t>(index), static_cast<std::uint32_t>(*key)});
            continue;
        }
        if (word == "time") {
            parser.ExpectWordCount(words, 3);
            if (!recording._times.empty() && recording._times.back().Index == index) {
                parser.Fail("a second time for frame " + std::to_string(index));
            }
            recording.AddFrameTime(index, parser.FrameSeconds(words[2]));
            continue;
        }
        if (word != "down" && word != "move" && word != "up") {
            parser.Fail("unknown word " + Log::Quote(word) +
                        " (down, move, up, key or time expected)");
        }
        parser.ExpectWordCount(words, 4);
        const Vector2 position{parser.Coordinate(words[2]), parser.Coordinate(words[3])};
        // The first pointer line of a new frame completes the previous one. Its edges must be
        // added before PointerEntryAt appends, because AddEdges works on the last entry; key and
        // time lines add no pointer entry and can leave the edges waiting.
        if (!edges.empty() && recording._pointer.back().Index != index) {
            recording.AddEdges(edges);
            edges.clear();
        }
        PointerEntry& entry = recording.PointerEntryAt(index);
        // Each line overwrites the position, so the last one of the frame stands as its end
        // position.
        entry.Position = position;
        if (word == "down") {
            entry.Down = 1;
            entry.Held = 1;
            entry.HeldAtEnd = 1;
            edges.push_back({PointerEdge::Press, position});
        } else if (word == "up") {
            entry.Up = 1;
            // After a release the frame counts as held only if a press came in it too. A tap ends
            // with Held 1 and HeldAtEnd 0; letting go of an earlier press gives 0 for both.
            entry.Held = entry.Down;
            entry.HeldAtEnd = 0;
            edges.push_back({PointerEdge::Release, position});
        }
    }
    // No later pointer line follows the last frame, so its edges are added here.
    if (!edges.empty()) {
        recording.AddEdges(edges);
    }
    return recording;
}

}  // namespace engine
