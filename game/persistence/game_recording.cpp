/*
 * Turns a GameRecording into text and back. Parsing runs over a single stream: the header is taken
 * first, then PartReader splits each line into a name and the rest, and ReadPart stores it, until
 * the bare input line. InputRecording::Parse then takes what is left of the same stream, so no
 * earlier step may read past that line. Checks for absent parts wait until the loop has ended.
 */
#include "game/persistence/game_recording.h"

#include <charconv>
#include <limits>
#include <set>
#include <sstream>
#include <vector>

#include "engine/core/json_fields.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

namespace game {

namespace {

// The writer and the reader share this test, because a setting's line is split at whitespace: a
// name with a space in it would come back as three words instead of two.
bool IsPlainWord(const std::string& text) {
    if (text.empty()) {
        return false;
    }
    for (const char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!plain) {
            return false;
        }
    }
    return true;
}

// Reads the parts of the file line by line; throws engine::DataFileError with the file and line.
class PartReader {
public:
    // Both arguments are held by reference and must outlive the reader. The stream must already be
    // past the header.
    PartReader(std::istream& text, const std::string& fileName)
        : _text(text), _fileName(fileName) {}

    // Moves to the next part's line; false at the "input" line or the end of the text.
    bool Next() {
        while (std::getline(_text, _line)) {
            ++_lineNumber;
            if (_line.empty()) {
                // Blank lines are skipped but still counted, so the line numbers in messages match
                // the file.
                continue;
            }
            const std::size_t space = _line.find(' ');
            // "setting MissThrows 3" gives the name "setting" and the rest "MissThrows 3". A line
            // without a space, such as "debug", is all name with an empty rest.
            _name = _line.substr(0, space);
            _rest = space == std::string::npos ? std::string() : _line.substr(space + 1);
            // With words after it, "input" counts as an ordinary part, which ReadPart then refuses
            // as unknown.
            if (_name == "input" && _rest.empty()) {
                _inputSeen = true;
                return false;
            }
            // Settings take one line each, so their part name may repeat; ReadSetting looks for
            // repeated setting names itself.
            if (_name != "setting" && !_seen.insert(_name).second) {
                Fail("a second " + engine::Log::Quote(_name));
            }
            return true;
        }
        return false;
    }

    const std::string& Name() const { return _name; }
    const std::string& Rest() const { return _rest; }
    int LineNumber() const { return _lineNumber; }
    bool InputSeen() const { return _inputSeen; }
    bool Seen(const std::string& name) const { return _seen.contains(name); }

    [[noreturn]] void Fail(const std::string& what) const {
        throw engine::DataFileError(_fileName + ", line " + std::to_string(_lineNumber) + ": " +
                                    what);
    }

    std::vector<std::string> Words() const {
        std::vector<std::string> words;
        std::istringstream stream(_rest);
        for (std::string word; stream >> word;) {
            words.push_back(word);
        }
        return words;
    }

    // The number must use up the whole word: "12x", "+5", an empty word and a value too large for
    // int all fail just as one outside min and max does.
    int Whole(const std::string& word, int min, int max) const {
        int value = 0;
        const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
        if (result.ec != std::errc() || result.ptr != word.data() + word.size() || value < min ||
            value > max) {
            Fail("a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
                 " expected, found " + engine::Log::Quote(word));
        }
        return value;
    }

private:
    std::istream& _text;
    const std::string& _fileName;
    std::string _line;
    std::string _name;
    std::string _rest;
    int _lineNumber = 1;  // the header's
    bool _inputSeen = false;
    std::set<std::string> _seen;
};

void ReadSetting(const PartReader& reader, GameRecording& recording) {
    const std::vector<std::string> words = reader.Words();
    if (words.size() != 2 || !IsPlainWord(words[0])) {
        reader.Fail("a setting's name and value expected");
    }
    if (recording.Settings.contains(words[0])) {
        reader.Fail("a second setting " + engine::Log::Quote(words[0]));
    }
    recording.Settings[words[0]] =
        reader.Whole(words[1], std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

// SetState serves as the test of the text: its std::invalid_argument becomes a failure that names
// the file and line. The recording keeps the text as it was read.
void ReadRandomState(const PartReader& reader, GameRecording& recording) {
    try {
        engine::Random().SetState(reader.Rest());
    } catch (const std::invalid_argument&) {
        reader.Fail("not the state of the random numbers");
    }
    recording.RandomState = reader.Rest();
}

void ReadPart(const PartReader& reader, GameRecording& recording, const std::string& fileName,
              const SaveLimits& limits) {
    const std::string& name = reader.Name();
    if (name == "score") {
        recording.Score = reader.Whole(reader.Rest(), 0, std::numeric_limits<int>::max());
    } else if (name == "setting") {
        ReadSetting(reader, recording);
    } else if (name == "saved-game") {
        // The saved game's parser gets the file and line as its source name, so its own messages
        // can point to the same place.
        recording.SavedGame = ParseSaveData(
            reader.Rest(), fileName + ", line " + std::to_string(reader.LineNumber()), limits);
    } else if (name == "random") {
        ReadRandomState(reader, recording);
    } else if (name == "debug" && reader.Rest().empty()) {
        // Text after "debug" makes this test fail, and the line ends up refused as an unknown
        // part.
        recording.Debug = true;
    } else {
        reader.Fail("unknown part " + engine::Log::Quote(name));
    }
}

}  // namespace

std::string GameRecordingText(const GameRecording& recording,
                              const engine::RecordingFormat& inputFormat) {
    std::ostringstream text;
    text << GameRecording::kHeader << "\nscore " << recording.Score << '\n';
    for (const auto& [name, value] : recording.Settings) {
        if (IsPlainWord(name)) {
            text << "setting " << name << ' ' << value << '\n';
        }
    }
    if (recording.SavedGame) {
        // The serialized game must hold no line break, since the reader takes each part from a
        // single line.
        text << "saved-game " << SerializeSaveData(*recording.SavedGame) << '\n';
    }
    text << "random " << recording.RandomState << '\n';
    if (recording.Debug) {
        text << "debug\n";
    }
    // The input goes last because the reader leaves everything after this line to the input
    // parser; the parts above it may be read in any order.
    text << "input\n" << recording.Input.Text(inputFormat);
    return text.str();
}

GameRecording ParseGameRecording(const std::string& text, const std::string& fileName,
                                 const engine::RecordingFormat& inputFormat,
                                 const SaveLimits& limits) {
    std::istringstream stream(text);
    std::string header;
    // An empty text fails in getline and gets the same message as a wrong header.
    if (!std::getline(stream, header) || header != GameRecording::kHeader) {
        throw engine::DataFileError(fileName + ", line 1: first line must be '" +
                                    GameRecording::kHeader + "'");
    }
    PartReader reader(stream, fileName);
    GameRecording recording;
    while (reader.Next()) {
        ReadPart(reader, recording, fileName, limits);
    }
    // Only these two parts are required: without its line a saved game stays empty and Debug stays
    // false. The failure names the last line read, as the absent part has none.
    for (const char* required : {"score", "random"}) {
        if (!reader.Seen(required)) {
            reader.Fail(std::string("no ") + required + " line");
        }
    }
    if (!reader.InputSeen()) {
        reader.Fail("no input line");
    }
    // Rethrown as DataFileError so that BestGameFile::Read treats faulty input as a corrupt file
    // and sets it aside, instead of leaving it in place as it does for other runtime errors.
    try {
        recording.Input =
            engine::InputRecording::Parse(stream, fileName + " (its input)", inputFormat);
    } catch (const std::runtime_error& error) {
        throw engine::DataFileError(error.what());
    }
    return recording;
}

}  // namespace game
