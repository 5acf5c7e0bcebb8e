/*
 * Checks how a request turns the numbers on the baskets into the two labels of the progress bar.
 * The fixture registers the system, injects the scene context and initialises it, so a test only
 * has to add entities to World and call RunOnce. A run looks for requests first: without one the
 * bar keeps its text, and with one the highest number and its successor are shown and the requests
 * are gone.
 */
#include "game/screens/update_progress_bar_system.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ecs/systems.h"
#include "engine/ecs/world_extensions.h"
#include "tests/game/startup/frame_fixture.h"

namespace game {
namespace {

using engine::WorldExtensions;

// The system alone over a world of its own, against the fixture's progress bar.
class UpdateProgressBarSystemTest : public FrameFixture {
protected:
    UpdateProgressBarSystemTest() : _systems(World) {
        _systems.Add<UpdateProgressBarSystem>();
        _systems.Inject(*SceneContext);
        _systems.Init();
    }
    // Destroy runs in the destructor body, while World and _systems both still exist; the members
    // go only afterwards.
    ~UpdateProgressBarSystemTest() override { _systems.Destroy(); }

    void AddBasket(int number) {
        const engine::Entity basket = World.NewEntity();
        basket.Replace(BasketTag{});
        basket.Replace(NumberComponent{number});
    }
    void RunOnce() { _systems.Run(); }

    // Declared ahead of _systems because members are built in declaration order and _systems is
    // constructed from World.
    engine::World World;

private:
    engine::Systems _systems;
};

struct FieldCase {
    const char* Name;
    std::vector<int> Baskets;
    const char* Current;
    const char* Next;
};

class UpdateProgressBarCases : public UpdateProgressBarSystemTest,
                               public ::testing::WithParamInterface<FieldCase> {};

TEST_P(UpdateProgressBarCases, ShowsTheHighestNumberAndTheOneAfterIt) {
    for (int number : GetParam().Baskets) {
        AddBasket(number);
    }
    WorldExtensions::NewEntityWith<UpdateProgressBarRequest>(World);
    RunOnce();
    EXPECT_EQ(Bar->currentNumber->Text(), GetParam().Current);
    EXPECT_EQ(Bar->nextNumber->Text(), GetParam().Next);
    EXPECT_EQ(Count<UpdateProgressBarRequest>(World), 0);
}

// The successor is twice the highest number, so 64 gives 128. A highest number of 0, or no basket
// at all, still gives 2 and not 0 doubled.
INSTANTIATE_TEST_SUITE_P(Cases, UpdateProgressBarCases,
                         ::testing::Values(FieldCase{"NoBaskets", {}, "0", "2"},
                                           FieldCase{"AllEmpty", {0, 0, 0}, "0", "2"},
                                           FieldCase{"Highest64", {2, 64, 8, 0}, "64", "128"},
                                           FieldCase{"LowestNumber", {2}, "2", "4"},
                                           FieldCase{"Large", {1 << 20, 4}, "1048576", "2097152"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(UpdateProgressBarSystemTest, WithoutARequestTheBarIsLeftAlone) {
    // A text that differs from the basket's 64, so an unasked update would show.
    Bar->SetCurrentNumber(16);
    AddBasket(64);
    RunOnce();
    EXPECT_EQ(Bar->currentNumber->Text(), "16");
}

TEST_F(UpdateProgressBarSystemTest, EveryRequestOfTheRunIsHandled) {
    AddBasket(8);
    WorldExtensions::NewEntityWith<UpdateProgressBarRequest>(World);
    WorldExtensions::NewEntityWith<UpdateProgressBarRequest>(World);
    RunOnce();
    EXPECT_EQ(Count<UpdateProgressBarRequest>(World), 0);
    EXPECT_EQ(Bar->currentNumber->Text(), "8");
}

TEST_F(UpdateProgressBarSystemTest, BasketWithoutNumberStopsTheRunAfterTheRequestWent) {
    // Tagged as a basket but given no NumberComponent, which AddBasket would add even for 0. The
    // throw comes after the request was removed, so the failed run leaves nothing behind to be
    // handled again.
    World.NewEntity().Replace(BasketTag{});
    WorldExtensions::NewEntityWith<UpdateProgressBarRequest>(World);
    EXPECT_THROW(RunOnce(), std::out_of_range);
    EXPECT_EQ(Count<UpdateProgressBarRequest>(World), 0);
}

}  // namespace
}  // namespace game
