#pragma once
// The per-game grid of basket entities: one list per stack, bottom basket first, the last
// entry the top that receives balls.

#include <utility>
#include <vector>

#include "engine/ecs/world.h"

namespace game {

class BasketField {
public:
    // Throws std::invalid_argument for a negative count.
    BasketField(int stacksCount, int maxBasketCountInStack);

    // Every operation taking a stack index throws std::out_of_range when it is not a stack.

    // Throws std::invalid_argument "The entity has no BasketTag." without changing anything.
    void AddBasketToStack(engine::Entity entity, int stackIndex);
    void RemoveBasketFromStack(engine::Entity entity, int stackIndex);
    // Throws std::out_of_range on an empty stack.
    void RemoveLatestBasketFromStack(int stackIndex);

    // Throws std::out_of_range for an index outside the stack.
    engine::Entity GetBasket(int stackIndex, int basketIndex) const;
    // (stack, index in stack) of the first match from stack 0 up; throws std::out_of_range
    // "The BasketField does not contains this entity".
    std::pair<int, int> GetStackAndBasketIndexes(engine::Entity entity) const;
    // -1 when the stack does not hold the entity.
    int GetBasketIndexInStack(engine::Entity entity, int stackIndex) const;
    // -1 for an empty stack.
    int GetLatestIndexInStack(int stackIndex) const;
    engine::Entity GetLatestBasket(int stackIndex) const;
    // (top, the one below it); the second is the null entity when the stack holds one basket.
    std::pair<engine::Entity, engine::Entity> GetTwoLatestBaskets(int stackIndex) const;
    // The baskets' numbers per stack, bottom first; throws std::out_of_range for a basket
    // without a NumberComponent.
    std::vector<std::vector<int>> GetBasketsInStacks() const;

private:
    std::vector<engine::Entity>& Stack(int stackIndex);
    const std::vector<engine::Entity>& Stack(int stackIndex) const;

    std::vector<std::vector<engine::Entity>> _field;
};

}  // namespace game
