/*
 * Keeps the baskets of the field as stacks of entities, each ordered from the first one added to
 * the latest. Every access by stack index goes through Stack, which throws for an index outside
 * the field, so the other methods need no check of their own for it. The number of stacks is fixed
 * at construction, while the stacks grow and shrink. Only entity handles are stored, and removing
 * one here does not destroy the entity.
 */
#include "game/records/basket_field.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/ecs/ecs_extensions_utilities.h"
#include "game/records/basket_records.h"
#include "game/records/score_records.h"

namespace game {

BasketField::BasketField(int stacksCount, int maxBasketCountInStack) {
    if (stacksCount < 0) {
        throw std::invalid_argument("BasketField: negative stack count " +
                                    std::to_string(stacksCount));
    }
    _field.resize(static_cast<std::size_t>(stacksCount));
    for (auto& stack : _field) {
        // This only sets memory aside and is not a limit: (3, 5) makes three empty stacks with
        // room for five each, and AddBasketToStack would still accept a sixth. A negative height
        // counts as 0, since the cast would make it huge.
        stack.reserve(static_cast<std::size_t>(std::max(maxBasketCountInStack, 0)));
    }
}

void BasketField::AddBasketToStack(engine::Entity entity, int stackIndex) {
    auto& stack = Stack(stackIndex);
    // Both checks come before the push, so a bad index or an entity without the tag leaves the
    // field unchanged.
    if (!entity.Has<BasketTag>()) {
        throw std::invalid_argument("The entity has no BasketTag.");
    }
    stack.push_back(entity);
}

void BasketField::RemoveBasketFromStack(engine::Entity entity, int stackIndex) {
    auto& stack = Stack(stackIndex);
    // An entity that is not in the stack is ignored. Erasing from the middle moves later baskets
    // down: without b, {a, b, c} becomes {a, c} and c goes from index 2 to 1, so indexes taken
    // earlier no longer hold.
    if (const auto found = std::find(stack.begin(), stack.end(), entity); found != stack.end()) {
        stack.erase(found);
    }
}

void BasketField::RemoveLatestBasketFromStack(int stackIndex) {
    auto& stack = Stack(stackIndex);
    // Calling pop_back on an empty vector is undefined, so this case is refused first.
    if (stack.empty()) {
        throw std::out_of_range("BasketField: stack " + std::to_string(stackIndex) + " is empty");
    }
    stack.pop_back();
}

engine::Entity BasketField::GetBasket(int stackIndex, int basketIndex) const {
    const auto& stack = Stack(stackIndex);
    // Also catches the -1 that GetLatestIndexInStack returns for an empty stack, which is how
    // GetLatestBasket and GetTwoLatestBaskets come to throw there.
    if (basketIndex < 0 || static_cast<std::size_t>(basketIndex) >= stack.size()) {
        throw std::out_of_range("BasketField: stack " + std::to_string(stackIndex) +
                                " has no basket " + std::to_string(basketIndex));
    }
    return stack[static_cast<std::size_t>(basketIndex)];
}

std::pair<int, int> BasketField::GetStackAndBasketIndexes(engine::Entity entity) const {
    // Searches stack by stack, so the cost grows with the number of baskets. Unlike
    // GetBasketIndexInStack, which returns -1, this throws when nothing is found.
    for (int stackIndex = 0; stackIndex < static_cast<int>(_field.size()); ++stackIndex) {
        if (const int basketIndex = GetBasketIndexInStack(entity, stackIndex); basketIndex >= 0) {
            return {stackIndex, basketIndex};
        }
    }
    throw std::out_of_range("The BasketField does not contains this entity");
}

int BasketField::GetBasketIndexInStack(engine::Entity entity, int stackIndex) const {
    const auto& stack = Stack(stackIndex);
    const auto found = std::find(stack.begin(), stack.end(), entity);
    return found == stack.end() ? -1 : static_cast<int>(found - stack.begin());
}

int BasketField::GetLatestIndexInStack(int stackIndex) const {
    return static_cast<int>(Stack(stackIndex).size()) - 1;
}

engine::Entity BasketField::GetLatestBasket(int stackIndex) const {
    return GetBasket(stackIndex, GetLatestIndexInStack(stackIndex));
}

std::pair<engine::Entity, engine::Entity> BasketField::GetTwoLatestBaskets(int stackIndex) const {
    const int latest = GetLatestIndexInStack(stackIndex);
    const engine::Entity top = GetBasket(stackIndex, latest);
    // The latest basket comes first. With a single basket the second is a default Entity, which
    // the caller must check for before using it.
    return {top, latest > 0 ? GetBasket(stackIndex, latest - 1) : engine::Entity()};
}

std::vector<std::vector<int>> BasketField::GetBasketsInStacks() const {
    std::vector<std::vector<int>> numbers;
    numbers.reserve(_field.size());
    for (const auto& stack : _field) {
        // An empty stack still gets its own empty list, so the indexes in the result match those
        // GetBasket takes.
        auto& stackNumbers = numbers.emplace_back();
        stackNumbers.reserve(stack.size());
        for (const engine::Entity basket : stack) {
            stackNumbers.push_back(
                engine::EcsExtensionsUtilities::GetOrThrowException<NumberComponent>(basket)
                    .Number);
        }
    }
    return numbers;
}

std::vector<engine::Entity>& BasketField::Stack(int stackIndex) {
    // as_const picks the const overload, which holds the range check; without it this method would
    // call itself forever. Casting const away is allowed because the object is not const here.
    return const_cast<std::vector<engine::Entity>&>(std::as_const(*this).Stack(stackIndex));
}

const std::vector<engine::Entity>& BasketField::Stack(int stackIndex) const {
    if (stackIndex < 0 || static_cast<std::size_t>(stackIndex) >= _field.size()) {
        throw std::out_of_range("BasketField: no stack " + std::to_string(stackIndex) + " of " +
                                std::to_string(_field.size()));
    }
    return _field[static_cast<std::size_t>(stackIndex)];
}

}  // namespace game
