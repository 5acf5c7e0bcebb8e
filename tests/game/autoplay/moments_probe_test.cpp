/*
 * Lets the autoplayer play from a fixed seed and prints the first frame at which each of four
 * situations appears: a burning ball, two stacks of three or more baskets, and either finish
 * screen. Each frame feeds the player's input to the runtime before stepping it. The loop ends
 * once all four are seen or after 120 * 600 = 72,000 frames.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/render/particle_system.h"
#include "game/autoplay/autoplay_player.h"
#include "game/ui/finish.h"
#include "tests/game/play_fixture.h"

namespace game {
namespace {

class MomentsProbe : public PlayFixture {};

TEST_F(MomentsProbe, Find) {
    // Unbuffered output shows each line at once, even if a long run is stopped.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    Runtime.GetRenderer().SetDrawableSize(540, 960);
    engine::Random::Shared().Seed(1);
    AutoplayPlayer player(*Startup, *SceneContext, *StaticData, Runtime.Ui(), {0.0f, 1, 40});
    bool fire = false, offer = false, full = false, tall = false;
    for (int frame = 0; frame < 120 * 600; ++frame) {
        Runtime.GetInput().BeginFrame();
        Runtime.GetInput().ApplyFrame(player.NextFrame(kFrame));
        Frames(1);
        // There is no game world outside a game, so the ball and the stacks are read only while
        // one exists.
        if (Startup->InGameWorld() != nullptr) {
            for (auto entry : Game().GetFilter<ReadyForThrowingBallTag, BallParticlesLink>()) {
                const auto* f = entry.Get<BallParticlesLink>().FireParticles.Get();
                if (f && f->IsPlaying() && !fire) {
                    std::printf("fire at frame %d\n", frame + 1);
                    fire = true;
                }
            }
            int tallStacks = 0;
            for (const auto& s : Startup->GetBasketField()->GetBasketsInStacks()) {
                tallStacks += s.size() >= 3 ? 1 : 0;
            }
            if (tallStacks >= 2 && !tall) {
                std::printf("tall at frame %d\n", frame + 1);
                tall = true;
            }
        }
        if (Canvas().Finish->WithADOnOffToggle->IsOn() && !offer) {
            std::printf("offer at frame %d\n", frame + 1);
            offer = true;
        }
        if (Canvas().Finish->WithoutADOnOffToggle->IsOn() && !full) {
            std::printf("full at frame %d\n", frame + 1);
            full = true;
        }
        if (fire && offer && full && tall) {
            break;
        }
    }
}

}  // namespace
}  // namespace game
