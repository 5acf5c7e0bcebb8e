#include "engine/input/input_recording.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

namespace {

std::string FormatNumber(float value) {
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

void WritePointer(std::ostream& out, std::size_t index, std::string_view word, Vector2 position) {
    out << index << ' ' << word << ' ' << FormatNumber(position.x) << ' '
        << FormatNumber(position.y) << '\n';
}

void WriteFrame(std::ostream& out, std::size_t index, const InputFrame& frame,
                Vector2 previousPosition) {
    if (frame.PointerDown) {
        WritePointer(out, index, "down", frame.PointerPosition);
    } else if (frame.PointerPosition != previousPosition) {
        WritePointer(out, index, "move", frame.PointerPosition);
    }
    if (frame.PointerUp) {
        WritePointer(out, index, "up", frame.PointerPosition);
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

// Parses one line of a recording; throws with the file and line number on any fault.
class LineParser {
public:
    LineParser(const std::filesystem::path& path, int lineNumber)
        : _path(path), _lineNumber(lineNumber) {}

    [[noreturn]] void Fail(const std::string& what) const {
        throw std::runtime_error("Input recording " + _path.string() + ", line " +
                                 std::to_string(_lineNumber) + ": " + what);
    }

    std::size_t FrameIndex(std::string_view word) const {
        std::uint64_t value = 0;
        const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
        if (result.ec != std::errc() || result.ptr != word.data() + word.size() ||
            value > 100'000'000) {
            Fail("frame number expected, found '" + std::string(word) + "'");
        }
        return static_cast<std::size_t>(value);
    }

    float Coordinate(std::string_view word) const {
        float value = 0.0f;
        const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
        if (result.ec != std::errc() || result.ptr != word.data() + word.size() ||
            !std::isfinite(value)) {
            Fail("not a number: '" + std::string(word) + "'");
        }
        return value;
    }

    void ExpectWordCount(const std::vector<std::string_view>& words, std::size_t count) const {
        if (words.size() < count) {
            Fail("missing number after '" + std::string(words.back()) + "'");
        }
        if (words.size() > count) {
            Fail("unexpected '" + std::string(words[count]) + "' at the end of the line");
        }
    }

private:
    const std::filesystem::path& _path;
    int _lineNumber;
};

// Builds the dense frames from the events, carrying the pointer's state between them.
class FrameBuilder {
public:
    std::vector<InputFrame> Frames;

    InputFrame& At(std::size_t index) {
        while (Frames.size() <= index) {
            Frames.push_back(InputRecording::FrameAt(Frames, Frames.size()));
        }
        return Frames[index];
    }
};

void ApplyLine(const std::vector<std::string_view>& words, const LineParser& parser,
               FrameBuilder& builder, std::optional<std::size_t>& lastIndex) {
    if (words.size() < 2) {
        parser.Fail("frame number and event expected");
    }
    const std::size_t index = parser.FrameIndex(words[0]);
    if (lastIndex && index < *lastIndex) {
        parser.Fail("frames out of order: " + std::to_string(index) + " after " +
                    std::to_string(*lastIndex));
    }
    lastIndex = index;
    const std::string_view word = words[1];
    if (word == "key") {
        parser.ExpectWordCount(words, 3);
        const std::optional<Key> key = KeyFromName(words[2]);
        if (!key) {
            parser.Fail("bad key '" + std::string(words[2]) + "' (0-9 or A-Z expected)");
        }
        builder.At(index).KeysPressed.push_back(*key);
        return;
    }
    if (word != "down" && word != "move" && word != "up") {
        parser.Fail("unknown word '" + std::string(word) + "' (down, move, up or key expected)");
    }
    parser.ExpectWordCount(words, 4);
    const Vector2 position{parser.Coordinate(words[2]), parser.Coordinate(words[3])};
    InputFrame& frame = builder.At(index);
    frame.PointerPosition = position;
    if (word == "down") {
        frame.PointerDown = true;
        frame.PointerHeld = true;
    } else if (word == "up") {
        frame.PointerUp = true;
        frame.PointerHeld = frame.PointerDown;
    }
}

}  // namespace

void InputRecording::Write(const std::filesystem::path& path, const std::vector<InputFrame>& frames,
                           const RecordingFormat& format) {
    std::ostringstream text;
    text << format.Header << '\n';
    Vector2 previousPosition{0.0f, 0.0f};
    for (std::size_t index = 0; index < frames.size(); ++index) {
        WriteFrame(text, index, frames[index], previousPosition);
        previousPosition = frames[index].PointerPosition;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text.str();
    file.flush();
    if (!file) {
        throw std::runtime_error("Cannot write the input recording " + path.string());
    }
}

std::vector<InputFrame> InputRecording::Read(const std::filesystem::path& path,
                                             const RecordingFormat& format) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error("Cannot read the input recording " + path.string());
    }
    std::string line;
    const auto isHeader = [&line](const std::string& header) {
        return SplitWords(line) == SplitWords(header);
    };
    if (!std::getline(file, line) ||
        !(isHeader(format.Header) ||
          std::any_of(format.EarlierHeaders.begin(), format.EarlierHeaders.end(), isHeader))) {
        LineParser(path, 1).Fail("first line must be '" + format.Header + "'");
    }
    FrameBuilder builder;
    std::optional<std::size_t> lastIndex;
    for (int lineNumber = 2; std::getline(file, line); ++lineNumber) {
        const std::vector<std::string_view> words = SplitWords(line);
        if (!words.empty()) {
            ApplyLine(words, LineParser(path, lineNumber), builder, lastIndex);
        }
    }
    return builder.Frames;
}

InputFrame InputRecording::FrameAt(const std::vector<InputFrame>& frames, std::size_t frameIndex) {
    if (frameIndex < frames.size()) {
        return frames[frameIndex];
    }
    if (frames.empty()) {
        return {};
    }
    const InputFrame& last = frames.back();
    const bool stillHeld = last.PointerHeld && !last.PointerUp;
    return {false, stillHeld, false, last.PointerPosition, {}};
}

}  // namespace engine
