#include "engine/input/input_recording.h"

#include <algorithm>
#include <charconv>
#include <fstream>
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

void WriteFrame(std::ostream& out, std::uint64_t index, const InputFrame& frame,
                Vector2 previousPosition) {
    // A frame told by its flags alone moves first, unless its press already says where it is.
    if (frame.PointerEvents.empty() && !frame.PointerDown &&
        frame.PointerPosition != previousPosition) {
        WritePointer(out, index, "move", frame.PointerPosition);
    }
    Vector2 at = frame.PointerPosition;
    ForEachPointerEvent(frame, [&](const PointerEvent& event) {
        WritePointer(out, index, event.Edge == PointerEdge::Press ? "down" : "up", event.Position);
        at = event.Position;
    });
    if (at != frame.PointerPosition) {
        WritePointer(out, index, "move", frame.PointerPosition);
    }
    for (Key key : frame.KeysPressed) {
        out << index << " key " << KeyName(key) << '\n';
    }
}

std::vector<std::string_view> SplitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t start = line.find_first_not_of(" \t\r");
    while (start != std::string_view::npos) {
        const std::size_t end = line.find_first_of(" \t\r", start);
        words.push_back(line.substr(start, end == std::string_view::npos ? end : end - start));
        start = line.find_first_not_of(" \t\r", end);
    }
    return words;
}

// Parses one line of a recording; throws with the file and line number on any fault, quoting
// the file's words escaped and cut short.
class LineParser {
public:
    LineParser(const std::string& name, int lineNumber) : _name(name), _lineNumber(lineNumber) {}

    [[noreturn]] void Fail(const std::string& what) const {
        throw std::runtime_error("Input recording " + _name + ", line " +
                                 std::to_string(_lineNumber) + ": " + what);
    }

    std::uint64_t FrameIndex(std::string_view word) const {
        std::uint64_t value = 0;
        const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
        // The largest index would make the recording one frame longer than a count can say.
        if (result.ec != std::errc() || result.ptr != word.data() + word.size() ||
            value == std::numeric_limits<std::uint64_t>::max()) {
            Fail("frame number expected, found " + Log::Quote(word));
        }
        return value;
    }

    int ViewSide(std::string_view word) const {
        int value = 0;
        const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
        if (result.ec != std::errc() || result.ptr != word.data() + word.size() || value < 1 ||
            value > InputRecording::kMaxViewSide) {
            Fail("view side of 1 to " + std::to_string(InputRecording::kMaxViewSide) +
                 " pixels expected, found " + Log::Quote(word));
        }
        return value;
    }

    float Coordinate(std::string_view word) const {
        const std::optional<float> value = NumberText::ParseFloat(word);
        if (!value) {
            Fail("not a number: " + Log::Quote(word));
        }
        return *value;
    }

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

}  // namespace

void InputRecording::Add(std::uint64_t frameIndex, const InputFrame& frame) {
    const bool moved = frame.PointerPosition != FrameAt(frameIndex).PointerPosition;
    if (frame.PointerDown || frame.PointerUp || moved || !frame.KeysPressed.empty()) {
        _entries.push_back({frameIndex, frame});
    }
}

InputFrame InputRecording::FrameAt(std::uint64_t frameIndex) const {
    const auto after = std::upper_bound(
        _entries.begin(), _entries.end(), frameIndex,
        [](std::uint64_t index, const Entry& entry) { return index < entry.Index; });
    if (after == _entries.begin()) {
        return {};
    }
    const Entry& last = *(after - 1);
    if (last.Index == frameIndex) {
        return last.Frame;
    }
    return {false, HeldAtEnd(last.Frame), false, last.Frame.PointerPosition, {}, {}};
}

InputFrame ScaledToView(InputFrame frame, ViewSize from, ViewSize to) {
    const auto empty = [](ViewSize view) { return view.Width <= 0 || view.Height <= 0; };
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
    return ScaledToView(FrameAt(frameIndex), _view.value_or(playedIn), playedIn);
}

void InputRecording::SetView(ViewSize view) {
    const auto fits = [](int side) { return side >= 1 && side <= kMaxViewSide; };
    if (!fits(view.Width) || !fits(view.Height)) {
        throw std::invalid_argument("a view is 1 to " + std::to_string(kMaxViewSide) +
                                    " pixels a side, not " + std::to_string(view.Width) + " x " +
                                    std::to_string(view.Height));
    }
    _view = view;
}

InputFrame& InputRecording::At(std::uint64_t frameIndex) {
    if (_entries.empty() || _entries.back().Index != frameIndex) {
        _entries.push_back({frameIndex, FrameAt(frameIndex)});
    }
    return _entries.back().Frame;
}

void InputRecording::Write(const std::filesystem::path& path, const RecordingFormat& format) const {
    std::ostringstream text;
    text << format.Header << '\n';
    if (_view) {
        text << "view " << _view->Width << ' ' << _view->Height << '\n';
    }
    Vector2 previousPosition{0.0f, 0.0f};
    for (const Entry& entry : _entries) {
        WriteFrame(text, entry.Index, entry.Frame, previousPosition);
        previousPosition = entry.Frame.PointerPosition;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text.str();
    file.flush();
    if (!file) {
        throw std::runtime_error("Cannot write the input recording " + path.string());
    }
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
    return Parse(stream, path.string(), format);
}

InputRecording InputRecording::Parse(std::istream& text, const std::string& name,
                                     const RecordingFormat& format) {
    std::string line;
    const auto isHeader = [&line](const std::string& header) {
        return SplitWords(line) == SplitWords(header);
    };
    if (!std::getline(text, line) ||
        !(isHeader(format.Header) ||
          std::any_of(format.EarlierHeaders.begin(), format.EarlierHeaders.end(), isHeader))) {
        LineParser(name, 1).Fail("first line must be '" + format.Header + "'");
    }
    InputRecording recording;
    recording._view = format.UnsizedView;
    bool viewAllowed = true;
    for (int lineNumber = 2; std::getline(text, line); ++lineNumber) {
        const std::vector<std::string_view> words = SplitWords(line);
        if (words.empty()) {
            continue;
        }
        const LineParser parser(name, lineNumber);
        if (words[0] == "view") {
            if (!viewAllowed) {
                parser.Fail("the view must come once, before the first event");
            }
            parser.ExpectWordCount(words, 3);
            recording._view = ViewSize{parser.ViewSide(words[1]), parser.ViewSide(words[2])};
            viewAllowed = false;
            continue;
        }
        viewAllowed = false;
        if (words.size() < 2) {
            parser.Fail("frame number and event expected");
        }
        const std::uint64_t index = parser.FrameIndex(words[0]);
        if (!recording._entries.empty() && index < recording._entries.back().Index) {
            parser.Fail("frames out of order: " + std::to_string(index) + " after " +
                        std::to_string(recording._entries.back().Index));
        }
        const std::string_view word = words[1];
        if (word == "key") {
            parser.ExpectWordCount(words, 3);
            const std::optional<Key> key = KeyFromName(words[2]);
            if (!key) {
                parser.Fail("bad key " + Log::Quote(words[2]) + " (0-9, A-Z or Escape expected)");
            }
            recording.At(index).KeysPressed.push_back(*key);
            continue;
        }
        if (word != "down" && word != "move" && word != "up") {
            parser.Fail("unknown word " + Log::Quote(word) + " (down, move, up or key expected)");
        }
        parser.ExpectWordCount(words, 4);
        const Vector2 position{parser.Coordinate(words[2]), parser.Coordinate(words[3])};
        InputFrame& frame = recording.At(index);
        frame.PointerPosition = position;
        if (word == "down") {
            frame.PointerDown = true;
            frame.PointerHeld = true;
            frame.PointerEvents.push_back({PointerEdge::Press, position});
        } else if (word == "up") {
            frame.PointerUp = true;
            frame.PointerHeld = frame.PointerDown;
            frame.PointerEvents.push_back({PointerEdge::Release, position});
        }
    }
    for (Entry& entry : recording._entries) {
        entry.Frame = Simplified(std::move(entry.Frame));
    }
    return recording;
}

}  // namespace engine
