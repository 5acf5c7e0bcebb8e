/*
 * Checks how BasketField keeps ordered stacks of basket entities: adding, removing, looking up and
 * listing them from the bottom up. The fixture holds one ECS world and one field; NewBasket makes
 * tagged, numbered entities in that world and Fill stacks them, so a test can compare its own
 * handles with what the field gives back. GetBasketsInStacks is the usual probe for contents, and
 * it reads numbers, so a basket must have a NumberComponent before a listing. Refusals are checked
 * as exceptions: std::invalid_argument for an entity that cannot be stored, std::out_of_range for
 * a bad index, an empty stack's top or a missing number.
 */
#include "game/records/basket_field.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ecs/world_extensions.h"
#include "game/records/basket_records.h"
#include "game/records/score_records.h"

namespace game {
namespace {

using engine::Entity;

class BasketFieldTest : public ::testing::Test {
protected:
    // The default number serves tests that care only about identity. The result is in no stack
    // yet, so a NewBasket() passed straight to a lookup stands for an unknown basket.
    Entity NewBasket(int number = 0) {
        const Entity basket = engine::WorldExtensions::NewEntityWith<BasketTag>(_world);
        basket.Replace(NumberComponent{number});
        return basket;
    }

    // Puts baskets numbered as given into the stack, bottom first.
    std::vector<Entity> Fill(int stackIndex, const std::vector<int>& numbers) {
        std::vector<Entity> baskets;
        for (const int number : numbers) {
            // Kept in the same order as the stack, so in a stack that was empty baskets[i] is the
            // basket at index i.
            baskets.push_back(NewBasket(number));
            _field.AddBasketToStack(baskets.back(), stackIndex);
        }
        return baskets;
    }

    // Declared before the field and so destroyed after it: the handles in the stacks do not
    // outlive their world.
    engine::World _world;
    BasketField _field{3, 3};
};

TEST_F(BasketFieldTest, NewFieldHasEmptyStacks) {
    EXPECT_EQ(_field.GetBasketsInStacks(), (std::vector<std::vector<int>>{{}, {}, {}}));
    for (int stack = 0; stack < 3; ++stack) {
        // The latest index is the count less one, so an empty stack gives -1 here, while
        // GetLatestBasket throws for it.
        EXPECT_EQ(_field.GetLatestIndexInStack(stack), -1);
    }
}

TEST_F(BasketFieldTest, StackGrowsPastItsReservedCapacity) {
    // The fourth basket goes past the field's capacity of 3, which is a reservation and not a
    // limit.
    const auto baskets = Fill(1, {2, 4, 8, 16});
    EXPECT_EQ(_field.GetLatestIndexInStack(1), 3);
    EXPECT_EQ(_field.GetLatestBasket(1), baskets[3]);
    EXPECT_EQ(_field.GetBasketsInStacks()[1], (std::vector<int>{2, 4, 8, 16}));
}

TEST_F(BasketFieldTest, AddingAnEntityWithoutBasketTagFailsAndChangesNothing) {
    Fill(0, {2});
    const Entity plain = _world.NewEntity();
    try {
        _field.AddBasketToStack(plain, 0);
        // Reached only when nothing was thrown; without it a missing exception would pass
        // unnoticed.
        FAIL() << "expected std::invalid_argument";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "The entity has no BasketTag.");
    }
    // Index 0 means one basket: the 2 is still there and the refused entity was not appended.
    EXPECT_EQ(_field.GetLatestIndexInStack(0), 0);
}

TEST_F(BasketFieldTest, AddingADeadBasketFails) {
    const Entity basket = NewBasket();
    // The local handle stays usable as a value after this, but the entity it names is gone.
    basket.Destroy();
    EXPECT_THROW(_field.AddBasketToStack(basket, 0), std::invalid_argument);
}

TEST_F(BasketFieldTest, TwoLatestBasketsOfASingleBasketStackEndInTheNullEntity) {
    const auto baskets = Fill(2, {4});
    const auto [top, below] = _field.GetTwoLatestBaskets(2);
    EXPECT_EQ(top, baskets[0]);
    // With one basket there is nothing below the top, and a default-made Entity takes that place
    // instead of an exception.
    EXPECT_EQ(below, Entity());
    EXPECT_TRUE(below.IsNull());
}

TEST_F(BasketFieldTest, TwoLatestBasketsAreTheTopThenTheOneBelow) {
    const auto baskets = Fill(0, {8, 4, 2});
    const auto [top, below] = _field.GetTwoLatestBaskets(0);
    EXPECT_EQ(top, baskets[2]);
    EXPECT_EQ(below, baskets[1]);
}

TEST_F(BasketFieldTest, RemovingAMiddleBasketLowersTheOnesAbove) {
    const auto baskets = Fill(0, {8, 4, 2});
    // Taking the 4 out of {8, 4, 2} moves the 2 from index 2 to 1, while the 8 stays at 0.
    _field.RemoveBasketFromStack(baskets[1], 0);
    EXPECT_EQ(_field.GetBasketIndexInStack(baskets[0], 0), 0);
    EXPECT_EQ(_field.GetBasketIndexInStack(baskets[1], 0), -1);
    EXPECT_EQ(_field.GetBasketIndexInStack(baskets[2], 0), 1);
    EXPECT_EQ(_field.GetBasketsInStacks()[0], (std::vector<int>{8, 2}));
}

TEST_F(BasketFieldTest, RemovingAnEntityNotInTheStackChangesNothing) {
    Fill(0, {8, 4});
    const auto other = Fill(1, {2});
    // The basket lives in stack 1, and the listing below proves that asking stack 0 to remove it
    // leaves it there.
    _field.RemoveBasketFromStack(other[0], 0);
    _field.RemoveBasketFromStack(NewBasket(), 0);
    EXPECT_EQ(_field.GetBasketsInStacks(), (std::vector<std::vector<int>>{{8, 4}, {2}, {}}));
}

TEST_F(BasketFieldTest, RemovingTheLatestBasketDropsTheTop) {
    Fill(0, {8, 4});
    _field.RemoveLatestBasketFromStack(0);
    EXPECT_EQ(_field.GetBasketsInStacks()[0], (std::vector<int>{8}));
}

TEST_F(BasketFieldTest, IndexOfABasketInAnotherStackIsMinusOne) {
    const auto baskets = Fill(1, {2});
    EXPECT_EQ(_field.GetBasketIndexInStack(baskets[0], 0), -1);
    EXPECT_EQ(_field.GetBasketIndexInStack(baskets[0], 1), 0);
}

TEST_F(BasketFieldTest, StackAndBasketIndexesFindTheFirstMatchFromStackZero) {
    const auto baskets = Fill(2, {2, 4});
    // The same basket is now in two places, (2, 1) and (1, 0). The search goes up from stack 0, so
    // it meets stack 1 first.
    _field.AddBasketToStack(baskets[1], 1);
    EXPECT_EQ(_field.GetStackAndBasketIndexes(baskets[0]), std::make_pair(2, 0));
    EXPECT_EQ(_field.GetStackAndBasketIndexes(baskets[1]), std::make_pair(1, 0));
    try {
        _field.GetStackAndBasketIndexes(NewBasket());
        FAIL() << "expected std::out_of_range";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "The BasketField does not contains this entity");
    }
}

TEST_F(BasketFieldTest, EqualEntitiesNeedTheSameGeneration) {
    const Entity basket = NewBasket();
    _field.AddBasketToStack(basket, 0);
    // Destroyed without leaving the stack, so the field still holds the old handle when the index
    // is given out again.
    basket.Destroy();
    const Entity reused = NewBasket();
    // The premise of the test: if the world gave a new index, the lookup below would fail for the
    // wrong reason and prove nothing about generations.
    ASSERT_EQ(reused.GetIndex(), basket.GetIndex());
    EXPECT_EQ(_field.GetBasketIndexInStack(reused, 0), -1);
}

TEST_F(BasketFieldTest, NumbersAreListedBottomFirst) {
    Fill(0, {8, 4, 2});
    Fill(2, {16});
    EXPECT_EQ(_field.GetBasketsInStacks(), (std::vector<std::vector<int>>{{8, 4, 2}, {}, {16}}));
}

TEST_F(BasketFieldTest, ListingNumbersFailsOnABasketWithoutNumber) {
    // Made by hand because NewBasket would add the number. Adding such a basket works, since only
    // the tag is asked for there.
    const Entity basket = engine::WorldExtensions::NewEntityWith<BasketTag>(_world);
    _field.AddBasketToStack(basket, 0);
    try {
        _field.GetBasketsInStacks();
        FAIL() << "expected std::out_of_range";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "An entity has no NumberComponent component.");
    }
}

// Every operation refuses a stack index outside 0..StacksCount-1 and an empty stack's top.
TEST_F(BasketFieldTest, BadIndexesAndEmptyStacksRaiseOutOfRange) {
    Fill(0, {2});
    const Entity basket = NewBasket();
    // The calls are stored and run in the loop below. Stack 0 holds one basket and stacks 1 and 2
    // none, so index 1 in stack 0 is the first past its end.
    const std::vector<std::pair<std::string, std::function<void()>>> cases = {
        {"Add at -1", [&] { _field.AddBasketToStack(basket, -1); }},
        {"Add at 3", [&] { _field.AddBasketToStack(basket, 3); }},
        {"Remove at 3", [&] { _field.RemoveBasketFromStack(basket, 3); }},
        {"RemoveLatest at -1", [&] { _field.RemoveLatestBasketFromStack(-1); }},
        {"RemoveLatest of empty", [&] { _field.RemoveLatestBasketFromStack(1); }},
        {"GetBasket at stack 3", [&] { _field.GetBasket(3, 0); }},
        {"GetBasket below 0", [&] { _field.GetBasket(0, -1); }},
        {"GetBasket at size", [&] { _field.GetBasket(0, 1); }},
        {"GetBasketIndex at 3", [&] { _field.GetBasketIndexInStack(basket, 3); }},
        {"GetLatestIndex at -1", [&] { _field.GetLatestIndexInStack(-1); }},
        {"GetLatestBasket of empty", [&] { _field.GetLatestBasket(1); }},
        {"GetTwoLatest of empty", [&] { _field.GetTwoLatestBaskets(2); }},
        {"GetTwoLatest at 3", [&] { _field.GetTwoLatestBaskets(3); }},
    };
    for (const auto& [name, call] : cases) {
        EXPECT_THROW(call(), std::out_of_range) << name;
    }
    // The refused calls must also have left the contents alone.
    EXPECT_EQ(_field.GetBasketsInStacks(), (std::vector<std::vector<int>>{{2}, {}, {}}));
}

}  // namespace
}  // namespace game
