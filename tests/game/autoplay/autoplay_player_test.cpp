#include "game/autoplay/autoplay_player.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/game/authored_scene_fixture.h"
#include "tests/support/error_lines.h"

namespace game {
namespace {

struct FieldShape {
    int Stacks;
    int BasketsPerStack;
};

std::string NameOf(const testing::TestParamInfo<FieldShape>& info) {
    return std::to_string(info.param.Stacks) + "x" + std::to_string(info.param.BasketsPerStack);
}

// The authored game on a field of another shape, played by the autoplay player through the
// input a person gives, one frame at a time.
class AutoplayFieldTest : public AuthoredSceneFixture,
                          public testing::WithParamInterface<FieldShape> {
protected:
    static constexpr float kFrame = 1.0f / 120.0f;
    // Far beyond a game of these fields: a few hundred throws, most of them misses.
    static constexpr int kMostFrames = 120 * 1200;

    AutoplayFieldTest() {
        StaticData->GameStaticData.StacksCount = GetParam().Stacks;
        StaticData->GameStaticData.MaxBasketCountInStack = GetParam().BasketsPerStack;
        AddEntryBehaviour();
    }

    // Frames until the first game has ended for good or the player gives up.
    void PlayOneGame(AutoplayPlayer& player) {
        for (int frame = 0; frame < kMostFrames && Tally.GamesFinished == 0 && !player.IsStuck();
             ++frame) {
            Runtime.GetInput().ApplyFrame(player.NextFrame(kFrame));
            Runtime.Step(kFrame);
        }
    }
};

// Some stacks of these fields are out of every drag's reach, to the side or too high; the
// player throws where it can, and as close as it gets when it can nowhere, so every game ends.
TEST_P(AutoplayFieldTest, ThePlayerPlaysAGameToItsEnd) {
    const engine::ErrorLines errors;
    AutoplayPlayer player(*Startup, *SceneContext, *StaticData, Runtime.Ui(),
                          AutoplaySettings{4.0f, 7, 0});
    PlayOneGame(player);
    EXPECT_FALSE(player.IsStuck());
    EXPECT_EQ(Tally.GamesFinished, 1);
    EXPECT_GT(Tally.Goals, 0);
    EXPECT_EQ(errors.Lines(), "");
}

INSTANTIATE_TEST_SUITE_P(Shapes, AutoplayFieldTest,
                         testing::Values(FieldShape{6, 4}, FieldShape{9, 4}, FieldShape{3, 10}),
                         NameOf);

}  // namespace
}  // namespace game
