/*
 * Turns a saved game into JSON text and back, checking every member it reads on the way in.
 * ParseSaveData walks the members one by one through small helpers, each of which either returns a
 * usable value or fails with the field it was looking at. The limits passed in bound the stack
 * height and the progress, while the rules for basket and ball numbers are fixed here.
 */
#include "game/persistence/save_file_format.h"

#include <algorithm>
#include <bit>
#include <nlohmann/json.hpp>

#include "engine/core/json_fields.h"
#include "game/records/score_records.h"

namespace game {

namespace {

using engine::JsonFields;

constexpr int kMaxInt = std::numeric_limits<int>::max();

// A number a ball or basket can carry in play.
bool IsPlayNumber(int number) {
    // The lower bound rejects 1, which is also a power of two, and keeps negative numbers from
    // reaching the cast. After that one set bit decides: 8 is 1000 in binary and passes, 6 is 110
    // and does not.
    return number >= 2 && number <= kHighestNumber &&
           std::has_single_bit(static_cast<unsigned>(number));
}

std::string PlayNumbers() {
    return "a power of two from 2 to " + std::to_string(kHighestNumber);
}

int OptionalInt(const JsonFields& fields, const char* name, int min, int max) {
    // The range applies only to a member that is present; the 0 for a missing one is returned
    // unchecked.
    return fields.Has(name) ? fields.Int(name, min, max) : 0;
}

int BasketNumber(const JsonFields& field) {
    const int number = field.Int();
    if (number != 0 && !IsPlayNumber(number)) {
        field.Fail("must be 0 or " + PlayNumbers() + ", is " + std::to_string(number));
    }
    return number;
}

// An empty basket takes the first ball, so it is only ever a stack's one basket.
void CheckEmptyBaskets(const JsonFields& stack, const std::vector<int>& numbers) {
    // A stack of {0} passes and so does one with no baskets at all, but {0, 4} is refused.
    if (numbers.size() > 1 && std::find(numbers.begin(), numbers.end(), 0) != numbers.end()) {
        stack.Fail("holds an empty basket among others");
    }
}

// Below 2 stands for no ball; anything from 2 up is a ball's number.
int BallNumber(const JsonFields& fields, const char* name) {
    if (!fields.Has(name)) {
        return 0;
    }
    const JsonFields field = fields.Field(name);
    const int number = field.Int();
    // So -1 and 1 come back unchanged, 4 is accepted as a ball and 3 fails.
    if (number >= 2 && !IsPlayNumber(number)) {
        field.Fail("must be " + PlayNumbers() + ", is " + std::to_string(number));
    }
    return number;
}

std::vector<std::vector<int>> Stacks(const JsonFields& fields, const SaveLimits& limits) {
    const JsonFields stacks = fields.Field("BasketsInStacks");
    std::vector<std::vector<int>> numbers(stacks.Size());
    for (std::size_t stackIndex = 0; stackIndex < numbers.size(); ++stackIndex) {
        const JsonFields stack = stacks.Element(stackIndex);
        const std::size_t count = stack.Size();
        // Checked before the baskets are read, so an overlong stack is refused without going
        // through its elements.
        if (count > static_cast<std::size_t>(limits.MaxBasketCountInStack)) {
            stack.Fail("holds " + std::to_string(count) + " baskets, more than the " +
                       std::to_string(limits.MaxBasketCountInStack) + " places of a stack");
        }
        for (std::size_t basketIndex = 0; basketIndex < count; ++basketIndex) {
            numbers[stackIndex].push_back(BasketNumber(stack.Element(basketIndex)));
        }
        CheckEmptyBaskets(stack, numbers[stackIndex]);
    }
    return numbers;
}

}  // namespace

std::string SerializeSaveData(const SaveData& saveData) {
    // The ordered type writes members in the order they are added here. Their names must match
    // those ParseSaveData looks up, because a misspelt number would be read back as 0 without an
    // error.
    nlohmann::ordered_json json;
    json["BasketsInStacks"] = saveData.BasketsInStacks;
    json["Score"] = saveData.Score;
    json["Progress"] = saveData.Progress;
    json["BallNumber"] = saveData.BallNumber;
    json["NextBallNumber"] = saveData.NextBallNumber;
    return json.dump();
}

SaveData ParseSaveData(std::string_view text, const std::string& fileName,
                       const SaveLimits& limits) {
    const JsonFields fields = JsonFields::Parse(text, fileName);
    SaveData saveData;
    saveData.BasketsInStacks = Stacks(fields, limits);
    saveData.Score = OptionalInt(fields, "Score", 0, kMaxInt);
    // The bar's last point is the empty one, so a full bar has capacity - 1 filled.
    saveData.Progress = OptionalInt(fields, "Progress", 0, limits.ProgressLineCapacity - 1);
    saveData.BallNumber = BallNumber(fields, "BallNumber");
    saveData.NextBallNumber = BallNumber(fields, "NextBallNumber");
    return saveData;
}

}  // namespace game
