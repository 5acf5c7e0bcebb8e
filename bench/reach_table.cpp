// The balance figures of the aim: for every stack and every height, the pulls that score when a
// finger goes down on the ready ball of a 540 x 960 window and pulls away from the basket,
// measured through the real game (content, systems, Bullet) headless. Each pull is one throw in
// a fresh game resumed from a saved field. A pull's sideways part turns the throw straight at
// the top ring; its downward part is tried at every pixel down to the window's bottom edge. Prints
// a Markdown table (bench/reach_figures.md keeps the last one) and fails when an open top cannot be
// scored.

#include <glm/geometric.hpp>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "bench/game_fixture.h"
#include "engine/core/log.h"
#include "engine/ecs/ecs_extensions_utilities.h"
#include "engine/ecs/world_extensions.h"
#include "engine/render/camera.h"
#include "game/persistence/save_provider.h"
#include "game/records/ball_records.h"
#include "game/records/basket_records.h"
#include "game/records/flow_records.h"
#include "game/records/link_records.h"
#include "game/records/score_records.h"
#include "game/records/themes_library.h"
#include "game/score/shot_bonuses.h"
#include "game/startup/game_startup.h"
#include "game/ui/in_game.h"
#include "game/ui/info_text.h"

namespace {

using engine::EcsExtensionsUtilities;
using engine::Vector2;
using engine::Vector3;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kMoveFrames = 12;
constexpr int kHoldFrames = 3;
// Long enough for the highest lob to come down through its ring.
constexpr float kFlightSeconds = 2.5f;
// Bottom first; a ball of the top's number doubles it, and no doubled top equals the one below.
const std::vector<int> kStackNumbers{8, 32, 128, 512};
// A finger this close to the window's edge is taken to have left it.
constexpr float kEdgeMargin = 4.0f;
// The reward track's last step: log2 of its highest number, minus 1.
constexpr int kRewardsDone = std::bit_width(static_cast<unsigned>(game::kHighestUnlockNumber)) - 2;
constexpr int kMissThrows = 10;

enum class Shot { Miss, Rim, Board, Clean };

// One game on a headless runtime whose window is 540 x 960, its data in a folder of its own.
class ReachRig {
public:
    // The game's own saves are written at once, so the field a pull resumes is never overwritten
    // by a write still waiting from the pull before.
    ReachRig()
        : _game("powerhoop-reach", nullptr, engine::FileWriter::Mode::Inline),
          _saves(_game.Folder()) {
        _game.Runtime().GetRenderer().SetDrawableSize(kWidth, kHeight);
        Step();
    }

    const game::GameStaticData& Data() const { return _game.Data(); }

    // Resumes a field whose stack `stack` holds `height` baskets, with a ball of their top's
    // number ready at the throwing spot.
    void StartGame(int stack, int height) {
        // No reward window in the way of the next pull, and misses never end the game.
        _game.Settings().SetBattlePassNumber(kRewardsDone);
        _game.Settings().SetMissThrows(kMissThrows);
        game::SaveData save;
        save.BasketsInStacks.assign(static_cast<std::size_t>(Data().StacksCount), {2});
        auto& target = save.BasketsInStacks[static_cast<std::size_t>(stack)];
        target.assign(kStackNumbers.begin(), kStackNumbers.begin() + height);
        save.BallNumber = target.back();
        save.NextBallNumber = 2;
        _saves.Save(save);
        engine::WorldExtensions::NewEntityWith<game::HideMenuRequest>(
            *_game.Startup().ApplicationWorld());
        for (int frame = 0; frame < 600 && !BallIsWaiting(); ++frame) {
            Step();
        }
        Wait(0.6f);
    }
    void EndGame() {
        engine::WorldExtensions::NewEntityWith<game::PauseGameRequest>(
            *_game.Startup().InGameWorld());
        Wait(1.0f);
    }

    // The ready ball's centre on the window, in pixels from the bottom-left.
    Vector2 BallOnScreen() {
        const engine::Camera& camera = *engine::Camera::Main(_game.Runtime().GetScene());
        return Vector2(camera.WorldToScreenPoint(BallTransform().Position()));
    }
    // The sideways part of a pull, in pixels, that turns the throw towards the stack's top ring.
    float AimingPull(int stack) {
        const Vector3 towards = TopRing(stack) - BallTransform().Position();
        const float yaw = glm::degrees(std::atan2(towards.x, towards.z));
        return yaw / Data().RotationSensitivity * _game.Runtime().Ui().CanvasScale();
    }
    bool TopIsClosed(int stack) {
        return _game.Startup()
            .GetBasketField()
            ->GetLatestBasket(stack)
            .Has<game::CloseStackBasketTag>();
    }

    // A finger down on the ball, pulled by `pull` pixels, held, lifted; how the ball went into
    // the stack's top basket, if it did.
    Shot Throw(int stack, Vector2 pull) {
        const int topBefore = TopNumber(stack);
        engine::Label& info = *_game.SceneContext().Canvas.InGame->InfoText->Label();
        info.SetText("");
        const Vector2 start = BallOnScreen();
        engine::InputFrame frame;
        frame.PointerDown = true;
        frame.PointerHeld = true;
        frame.PointerPosition = start;
        Play(frame);
        frame.PointerDown = false;
        for (int i = 1; i <= kMoveFrames + kHoldFrames; ++i) {
            const float share = std::min(1.0f, static_cast<float>(i) / kMoveFrames);
            frame.PointerPosition = start - pull * share;
            Play(frame);
        }
        frame.PointerHeld = false;
        frame.PointerUp = true;
        Play(frame);
        Play({});
        Wait(kFlightSeconds);
        if (TopNumber(stack) == topBefore) {
            return Shot::Miss;
        }
        if (info.Text() == game::BonusOf(game::ShotKind::Clean).Caption) {
            return Shot::Clean;
        }
        return info.Text() == game::BonusOf(game::ShotKind::Board).Caption ? Shot::Board
                                                                           : Shot::Rim;
    }

private:
    void Step() { _game.Step(); }
    void Play(const engine::InputFrame& frame) {
        _game.Runtime().GetInput().ApplyFrame(frame);
        Step();
    }
    void Wait(float seconds) {
        for (int i = static_cast<int>(std::lround(seconds / bench::kFrame)); i > 0; --i) {
            Step();
        }
    }
    engine::World* Game() { return _game.Startup().InGameWorld(); }
    bool BallIsWaiting() {
        if (Game() == nullptr) {
            return false;
        }
        auto& ready = Game()->GetFilter<game::ReadyForThrowingBallTag>();
        return !ready.IsEmpty() &&
               glm::length(BallTransform().Position() - Data().DefaultBallSpawnPosition) < 1e-3f;
    }
    engine::Transform& BallTransform() {
        const engine::Entity ball = Game()->GetFilter<game::ReadyForThrowingBallTag>().First();
        return *EcsExtensionsUtilities::GetOrThrowException<game::TransformLink>(ball).Transform;
    }
    Vector3 TopRing(int stack) {
        const engine::Entity top = _game.Startup().GetBasketField()->GetLatestBasket(stack);
        return EcsExtensionsUtilities::GetOrThrowException<game::BasketReferencesComponent>(top)
            .Ring->Position();
    }
    int TopNumber(int stack) {
        return EcsExtensionsUtilities::GetOrThrowException<game::NumberComponent>(
                   _game.Startup().GetBasketField()->GetLatestBasket(stack))
            .Number;
    }

    bench::GameFixture _game;
    game::SaveProvider _saves;
};

// A run of downward pulls, in pixels.
struct Window {
    int Shortest = 0;
    int Longest = 0;
};

// What every downward pull that stays on the window did, for one stack and height.
struct Reach {
    int Stack = 0;
    int Height = 0;
    bool Closed = false;
    float BallHeight = 0.0f;  // the ball's centre above the window's bottom edge
    float Sideways = 0.0f;
    std::vector<Shot> Shots;  // by downward pull, from 1 pixel
};

Reach Measure(ReachRig& rig, int stack, int height) {
    Reach reach;
    reach.Stack = stack;
    reach.Height = height;
    rig.StartGame(stack, height);
    reach.Closed = rig.TopIsClosed(stack);
    reach.BallHeight = rig.BallOnScreen().y;
    reach.Sideways = std::round(rig.AimingPull(stack));
    rig.EndGame();
    if (reach.Closed) {
        return reach;
    }
    const int deepest = static_cast<int>(reach.BallHeight - kEdgeMargin);
    for (int downward = 1; downward <= deepest; ++downward) {
        rig.StartGame(stack, height);
        reach.Shots.push_back(rig.Throw(stack, {reach.Sideways, static_cast<float>(downward)}));
        rig.EndGame();
    }
    return reach;
}

// The runs of downward pulls whose shots pass the test.
template <typename Test>
std::vector<Window> Runs(const Reach& reach, Test passes) {
    std::vector<Window> runs;
    bool inRun = false;
    for (std::size_t i = 0; i < reach.Shots.size(); ++i) {
        const int downward = static_cast<int>(i) + 1;
        const bool pass = passes(reach.Shots[i]);
        if (pass && !inRun) {
            runs.push_back({downward, downward});
        }
        if (pass) {
            runs.back().Longest = downward;
        }
        inRun = pass;
    }
    return runs;
}

const char* StackName(int stack, int stacks) {
    if (stack == 0) {
        return "left";
    }
    return stack == stacks - 1 ? "right" : "middle";
}

int Width(const Window& window) {
    return window.Longest - window.Shortest + 1;
}

// "12-30 (19), 41-44 (4)": downward pulls and, in brackets, how many pixels each run spans.
std::string Describe(const std::vector<Window>& runs) {
    std::string text;
    for (const Window& window : runs) {
        text += (text.empty() ? "" : ", ") + std::to_string(window.Shortest) + "-" +
                std::to_string(window.Longest) + " (" + std::to_string(Width(window)) + ")";
    }
    return text.empty() ? "none" : text;
}

// The widest run as the finger measures it: the lengths of its shortest and longest pulls.
std::string PullLengths(const Reach& reach, const std::vector<Window>& runs) {
    if (runs.empty()) {
        return "none";
    }
    const Window widest =
        *std::max_element(runs.begin(), runs.end(),
                          [](const Window& a, const Window& b) { return Width(a) < Width(b); });
    const auto length = [&](int downward) {
        return std::to_string(static_cast<int>(
            std::lround(std::hypot(reach.Sideways, static_cast<float>(downward)))));
    };
    return length(widest.Shortest) + "-" + length(widest.Longest) + " (" +
           std::to_string(Width(widest)) + ")";
}

}  // namespace

int main() {
    engine::Log::SetSink([](engine::LogLevel level, std::string_view line) {
        if (level != engine::LogLevel::Info) {
            std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
        }
    });
    ReachRig rig;
    const game::GameStaticData& data = rig.Data();
    std::printf("RotationSensitivity %g, ThrowForceMultiplier %g, ball waiting at (%g, %g, %g)\n\n",
                data.RotationSensitivity, data.ThrowForceMultiplier,
                data.DefaultBallSpawnPosition.x, data.DefaultBallSpawnPosition.y,
                data.DefaultBallSpawnPosition.z);
    std::printf(
        "| height | stack | ball above the bottom px | sideways px | "
        "widest scoring run, pull length px (downward px) | "
        "every scoring run, downward px (px) | clean shots, downward px (px) |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    bool everyOpenTopScores = true;
    for (int height = 1; height <= data.MaxBasketCountInStack; ++height) {
        for (int stack = 0; stack < data.StacksCount; ++stack) {
            const Reach reach = Measure(rig, stack, height);
            const char* name = StackName(stack, data.StacksCount);
            if (reach.Closed) {
                std::printf("| %d | %s | %.0f | | closed: a full stack takes no ball | | |\n",
                            height, name, reach.BallHeight);
                continue;
            }
            const std::vector<Window> scoring =
                Runs(reach, [](Shot shot) { return shot != Shot::Miss; });
            const std::vector<Window> clean =
                Runs(reach, [](Shot shot) { return shot == Shot::Clean; });
            everyOpenTopScores = everyOpenTopScores && !scoring.empty();
            std::printf("| %d | %s | %.0f | %+.0f | %s | %s | %s |\n", height, name,
                        reach.BallHeight, reach.Sideways, PullLengths(reach, scoring).c_str(),
                        Describe(scoring).c_str(), Describe(clean).c_str());
            std::fflush(stdout);
        }
    }
    return everyOpenTopScores ? 0 : 1;
}
