#pragma once
// The text of the saved-game file: one compact JSON object of the five SaveData members. The
// reader takes members in any order, ignores unknown ones, reads a missing number as 0, and
// refuses a file that no real game can have written.

#include <limits>
#include <string>
#include <string_view>

#include "game/records/save_data.h"

namespace game {

// What the tuning lets a saved game hold.
struct SaveLimits {
    int MaxBasketCountInStack = std::numeric_limits<int>::max();
    int ProgressLineCapacity = std::numeric_limits<int>::max();
};

std::string SerializeSaveData(const SaveData& saveData);

// Throws engine::DataFileError naming the file and the member when the text is not valid JSON,
// a member has the wrong type, or the game breaks a rule: a basket number that is neither 0 nor
// a power of two up to kHighestNumber, an empty basket that is not its stack's only one, a
// stack longer than limits allow, a negative score, a progress outside the bar, or a ball
// number of 2 or more that is not such a power of two. Ball numbers below 2 mean "none" and are
// kept for the loader to replace.
SaveData ParseSaveData(std::string_view text, const std::string& fileName,
                       const SaveLimits& limits);

}  // namespace game
