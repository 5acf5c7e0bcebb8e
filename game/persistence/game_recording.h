#pragma once
// One game as it was played, kept to be watched again: its final score, what it started from
// (every setting, the saved game it resumed, the random numbers' state, whether the debug tools
// were there) and its input and frame times from its first frame on. A fresh start given all
// this plays the very same game. The best game is kept so, as a text file: a "powerhoop-game 1"
// line, one line per part ("score 120", "setting MissThrows 3", "saved-game {...}",
// "random ...", "debug"), then "input" and the input recording.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/input/input_recording.h"
#include "engine/platform/key_value_store.h"
#include "game/persistence/save_file_format.h"
#include "game/records/save_data.h"

namespace game {

struct GameRecording {
    static constexpr const char* kHeader = "powerhoop-game 1";
    // Hours of play; a larger file is refused unread.
    static constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

    int Score = 0;
    engine::KeyValueStore::Values Settings;
    std::optional<SaveData> SavedGame;
    std::string RandomState;
    // Played with the debug panel and test keys, which its input may use.
    bool Debug = false;
    engine::InputRecording Input;

    bool operator==(const GameRecording&) const = default;
};

// The file's text. Settings whose names are no plain word are left out: the game has none.
std::string GameRecordingText(const GameRecording& recording,
                              const engine::RecordingFormat& inputFormat);

// Throws engine::DataFileError naming the file and the line for a text no game recording has:
// a missing or repeated part, a number out of range, a saved game the limits refuse, a random
// state that is none, or a faulty input recording.
GameRecording ParseGameRecording(const std::string& text, const std::string& fileName,
                                 const engine::RecordingFormat& inputFormat,
                                 const SaveLimits& limits);

}  // namespace game
