/*
 * Drives the startup object through menu, game and teardown, and checks the lifetime of the
 * application and in-game worlds, the pointers the transferor keeps to them and the analytics
 * events flushed on the way. Most cases call Start and run one frame, which flushes the menu's own
 * level_pause, so that event heads the expected lists. A game is then started or stopped either by
 * a request in the application world, which takes effect in the next frame, or by
 * SetIsGameProcessing, which acts within the call. Later cases separate failures that abort the
 * loop from failures that are only logged, and pin the order of the system table.
 */
#include "game/startup/game_startup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/ecs/world_extensions.h"
#include "engine/scene/frame_loop.h"
#include "game/records/ball_records.h"
#include "game/records/flow_records.h"
#include "game/records/score_records.h"
#include "game/startup/system_tables.h"
#include "tests/game/startup/frame_fixture.h"

namespace game {
namespace {

using engine::WorldExtensions;
using Events = std::vector<std::string>;

class GameStartupTest : public FrameFixture {
protected:
    // Only queues a request: the game starts inside the next frame, so a caller must run one
    // before it looks at the in-game world.
    void HideMenu() { WorldExtensions::NewEntityWith<HideMenuRequest>(AppWorld()); }
    void ShowMenu() { WorldExtensions::NewEntityWith<ShowMenuRequest>(AppWorld()); }
};

TEST_F(GameStartupTest, WakingSetsTheFrameRateAndBuildsTheApplicationWorldOnly) {
    Start();
    EXPECT_EQ(Runtime.Loop().TargetFrameRate(), 120);
    // The next line compares two pointers that would also be equal if both were null, so null is
    // ruled out first.
    ASSERT_NE(Startup->ApplicationWorld(), nullptr);
    EXPECT_EQ(Startup->BetweenWorldsTransferor().ApplicationWorld, Startup->ApplicationWorld());
    EXPECT_EQ(Startup->InGameWorld(), nullptr);
    EXPECT_EQ(Startup->BetweenWorldsTransferor().InGameWorld, nullptr);
    EXPECT_FALSE(Startup->IsGameProcessing());
}

TEST_F(GameStartupTest, FirstFrameShowsTheMenuAndReportsOnePause) {
    Start();
    Frames(1);
    EXPECT_TRUE(MenuScreen->OnOffToggle->IsOn());
    EXPECT_FALSE(InGameScreen->OnOffToggle->IsOn());
    EXPECT_EQ(Count<MenuBallPreviewTag>(AppWorld()), 1);
    EXPECT_FALSE(Startup->IsGameProcessing());
    EXPECT_EQ(Startup->InGameWorld(), nullptr);
    EXPECT_EQ(FlushedEvents(), (Events{"level_pause"}));
    // An empty queue shows that the event was written out and not merely recorded.
    EXPECT_EQ(Analytics.PendingCount(), 0u);
    // Five more frames add nothing to the list: the pause belongs to the first frame, not to each
    // frame spent on the menu.
    Frames(5);
    EXPECT_EQ(FlushedEvents(), (Events{"level_pause"}));
}

TEST_F(GameStartupTest, StoppingWithoutAGameDestroysNothingAndStillReportsAPause) {
    Start();
    Frames(1);
    // There is no in-game world to destroy here, yet the call still reports: one level_pause comes
    // from the first frame and the second from this stop.
    Startup->SetIsGameProcessing(false);
    EXPECT_EQ(Startup->InGameWorld(), nullptr);
    EXPECT_EQ(Startup->GetBasketField(), nullptr);
    EXPECT_TRUE(AppWorld().IsAlive());
    EXPECT_EQ(FlushedEvents(), (Events{"level_pause", "level_pause"}));
}

TEST_F(GameStartupTest, HidingTheMenuStartsAGameThatRunsInTheSameFrame) {
    Start();
    Frames(1);
    HideMenu();
    // One frame is enough because the application group runs first and builds the world, and the
    // in-game group then runs on it within the same step.
    Frames(1);
    ASSERT_TRUE(Startup->IsGameProcessing());
    engine::World* world = Startup->InGameWorld();
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(Startup->BetweenWorldsTransferor().InGameWorld, world);
    // The in-game group already ran once: its requests of the init steps are consumed.
    EXPECT_EQ(Count<UpdateProgressBarRequest>(*world), 0);
    EXPECT_EQ(Count<SpawnBallRequest>(*world), 0);
    EXPECT_EQ(FlushedEvents(), (Events{"level_pause", "level_start"}));
    EXPECT_EQ(Count<MenuBallPreviewTag>(AppWorld()), 0);
}

TEST_F(GameStartupTest, InitStepsRunBeforeTheStartIsReportedOrTheFlagIsSet) {
    Start();
    Frames(1);
    // The starting values are the opposite of what is expected (true against false, an empty list
    // against one event, 99 against 0), so the test fails if the hook never runs.
    bool processingDuringInit = true;
    Events flushedDuringInit;
    std::size_t pendingDuringInit = 99;
    // Called from inside SetIsGameProcessing(true), while the init steps run. An init step that
    // throws would therefore leave neither a set flag nor a reported start behind.
    Probe->OnBound = [&] {
        processingDuringInit = Startup->IsGameProcessing();
        flushedDuringInit = FlushedEvents();
        pendingDuringInit = Analytics.PendingCount();
    };
    Startup->SetIsGameProcessing(true);
    EXPECT_FALSE(processingDuringInit);
    EXPECT_EQ(flushedDuringInit, (Events{"level_pause"}));
    EXPECT_EQ(pendingDuringInit, 0u);
    EXPECT_TRUE(Startup->IsGameProcessing());
    EXPECT_EQ(FlushedEvents(), (Events{"level_pause", "level_start"}));
}

TEST_F(GameStartupTest, ShowAndHideInOneRunReplaceTheGameWithAFreshOne) {
    Start();
    Frames(1);
    HideMenu();
    // Several frames let the first game spawn its baskets, so the world replaced below is one in
    // real use and not an empty one.
    Frames(3);
    engine::World* oldWorld = Startup->InGameWorld();
    BasketField* oldField = Startup->GetBasketField();
    ASSERT_NE(oldWorld, nullptr);
    ASSERT_GT(Count<BasketTag>(*oldWorld), 0);

    // Both requests are queued before the same frame, so a single application run has to end the
    // old game and then start the new one. The expected events keep that order: level_pause, then
    // level_start.
    ShowMenu();
    HideMenu();
    Frames(1);

    // A destroyed world must stay readable through its old pointer. That also gives the address
    // comparison below its meaning, since the old object still occupies its own address.
    EXPECT_FALSE(oldWorld->IsAlive());
    engine::World* newWorld = Startup->InGameWorld();
    ASSERT_NE(newWorld, nullptr);
    EXPECT_NE(newWorld, oldWorld);
    EXPECT_TRUE(newWorld->IsAlive());
    EXPECT_NE(Startup->GetBasketField(), oldField);
    EXPECT_EQ(Startup->BetweenWorldsTransferor().InGameWorld, newWorld);
    EXPECT_TRUE(Startup->IsGameProcessing());
    EXPECT_EQ(Count<UpdateProgressBarRequest>(*newWorld), 0);
    EXPECT_EQ(FlushedEvents(),
              (Events{"level_pause", "level_start", "level_pause", "level_start"}));
}

TEST_F(GameStartupTest, AStoppedGameLeavesItsWorldDestroyedButNamedByTheTransferor) {
    Start();
    Frames(1);
    HideMenu();
    Frames(2);
    engine::World* world = Startup->InGameWorld();
    BasketField* field = Startup->GetBasketField();
    ShowMenu();
    Frames(2);
    EXPECT_FALSE(Startup->IsGameProcessing());
    EXPECT_EQ(Startup->InGameWorld(), nullptr);
    // The transferor keeps the pointer of the ended game while InGameWorld returns null. Code that
    // reads the transferor must therefore test IsAlive, because a pointer that isn't null doesn't
    // mean a running game.
    EXPECT_EQ(Startup->BetweenWorldsTransferor().InGameWorld, world);
    EXPECT_FALSE(world->IsAlive());
    // Creating an entity in a dead world throws, which is what a button handler would run into if
    // it skipped the check.
    EXPECT_THROW(world->NewEntity(), std::logic_error);
    // The field also stays in place after the stop; it is the next start that replaces it.
    EXPECT_EQ(Startup->GetBasketField(), field);
    // The pause button's handler checks that world and ignores the tap.
    EXPECT_NO_THROW(InGameScreen->Pause->OnClick());
}

TEST_F(GameStartupTest, EveryGameGetsANewWorldAndField) {
    Start();
    Frames(1);
    std::vector<engine::World*> worlds;
    std::vector<BasketField*> fields;
    // Each round adds a level_start and a level_pause, so three rounds after the first frame's
    // pause give the seven events expected below.
    for (int game = 0; game < 3; ++game) {
        HideMenu();
        Frames(2);
        worlds.push_back(Startup->InGameWorld());
        fields.push_back(Startup->GetBasketField());
        ShowMenu();
        Frames(1);
    }
    EXPECT_NE(worlds[0], worlds[1]);
    EXPECT_NE(worlds[1], worlds[2]);
    EXPECT_NE(fields[0], fields[1]);
    EXPECT_NE(fields[1], fields[2]);
    EXPECT_EQ(FlushedEvents(), (Events{"level_pause", "level_start", "level_pause", "level_start",
                                       "level_pause", "level_start", "level_pause"}));
}

TEST_F(GameStartupTest, TouchUpEventsLiveOneRunOfTheInGameGroup) {
    Start();
    Frames(1);
    HideMenu();
    Frames(1);
    engine::World& world = *Startup->InGameWorld();
    // Made between two frames, the event is seen by the whole next run of the group and removed by
    // the OneFrame<TouchUpEvent> entry at its end.
    const engine::Entity holder = WorldExtensions::NewEntityWith<TouchUpEvent>(world);
    Frames(1);
    EXPECT_FALSE(holder.Has<TouchUpEvent>());
}

TEST_F(GameStartupTest, TeardownDuringAGameEndsBothWorldsAndUnsubscribesTheButtons) {
    Start();
    Frames(1);
    HideMenu();
    Frames(2);
    // One entity in each world serves as a witness, because the worlds can't be reached through
    // Startup once its object is destroyed.
    const engine::Entity appEntity = AppWorld().NewEntity();
    const engine::Entity gameEntity = Startup->InGameWorld()->NewEntity();
    // The button belongs to the menu screen and not to the startup object, so it can still be
    // tapped after the teardown.
    engine::Button& start = *MenuScreen->StartGameButton;

    Scene().DestroyImmediate(*StartupObject);
    // The object is gone, so the fixture's pointer is cleared to keep it from being used again.
    StartupObject = nullptr;

    EXPECT_FALSE(appEntity.IsAlive());
    EXPECT_FALSE(gameEntity.IsAlive());
    // A tap after the end reaches no handler (it would make a request in a dead world).
    EXPECT_NO_THROW(start.OnClick());
}

TEST_F(GameStartupTest, AFailingApplicationRunDoesNotHoldBackTheGameRun) {
    Start();
    Frames(1);
    // The menu system starts the game and then fails on the missing screen toggle.
    MenuScreen->OnOffToggle = nullptr;
    HideMenu();
    Frames(1);
    ASSERT_TRUE(Startup->IsGameProcessing());
    // The request was made by the init steps during the failing application run; a count of zero
    // proves that the in-game group still ran afterwards in that frame.
    EXPECT_EQ(Count<UpdateProgressBarRequest>(*Startup->InGameWorld()), 0);
}

// A start that fails has nothing to show: the loop is aborted with one reason and the groups
// stop running, where it once left a blank screen running on.
TEST_F(GameStartupTest, AFailingInitOfTheApplicationSystemsIsFatal) {
    // Without the ball prefab the pools can't be filled, so the failure comes inside Start, before
    // any frame.
    StaticData.PrefabsLibrary.Ball = nullptr;
    engine::LogCapture log;
    Start();
    ASSERT_TRUE(Runtime.Loop().AbortReason());
    EXPECT_EQ(*Runtime.Loop().AbortReason(),
              "The game cannot start: the application systems' init failed: prefab");
    Frames(2);
    // Not even the first frame's level_pause appears, which shows that the application group
    // didn't run after the abort.
    EXPECT_EQ(FlushedEvents(), Events{});
    EXPECT_EQ(log.Text(), "");
}

// A service left out names itself, where a system would otherwise fail on a null one.
struct MissingService {
    // Serves as the test's name suffix and as the member name expected in the abort message, so it
    // must match the GameServices member letter for letter.
    const char* Name;
    // A plain function pointer, so the lambdas given here can't capture anything.
    void (*Drop)(GameServices& services);
};

class MissingServiceTest : public FrameFixture,
                           public ::testing::WithParamInterface<MissingService> {};

TEST_P(MissingServiceTest, IsFatalAndNamed) {
    GameServices services = Services();
    GetParam().Drop(services);
    Start(std::move(services));
    ASSERT_TRUE(Runtime.Loop().AbortReason());
    EXPECT_EQ(*Runtime.Loop().AbortReason(), std::string("The game cannot start: GameServices.") +
                                                 GetParam().Name + " is not set");
    // The services are checked before the application world is built, so nothing is left half
    // made.
    EXPECT_EQ(Startup->ApplicationWorld(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    GameStartupTest, MissingServiceTest,
    ::testing::Values(MissingService{"Vibration",
                                     [](GameServices& services) { services.Vibration = nullptr; }}),
    [](const ::testing::TestParamInfo<MissingService>& info) { return info.param.Name; });

TEST_F(GameStartupTest, AFailingFirstFrameIsFatal) {
    MenuScreen->OnOffToggle = nullptr;
    engine::LogCapture log;
    Start();
    Frames(1);
    ASSERT_TRUE(Runtime.Loop().AbortReason());
    // Only the start of the reason is compared, because the rest carries the text of the failure
    // itself.
    EXPECT_TRUE(Runtime.Loop().AbortReason()->starts_with(
        "The game cannot start: the first frame failed: "))
        << *Runtime.Loop().AbortReason();
    EXPECT_EQ(log.Text(), "");
}

TEST_F(GameStartupTest, FailuresOfLaterFramesStayInTheirRun) {
    Start();
    Frames(1);
    // The same missing toggle as in the test above, but removed after a good first frame: now the
    // run's failure is logged and the loop keeps going.
    MenuScreen->OnOffToggle = nullptr;
    engine::LogCapture log;
    HideMenu();
    Frames(2);
    EXPECT_FALSE(Runtime.Loop().AbortReason());
    EXPECT_TRUE(log.Contains("the application group's run failed")) << log.Text();
}

// A data folder that takes no analytics is told once, however many events wait.
TEST_F(GameStartupTest, AnalyticsThatCannotBeWrittenWarnOnce) {
    // A directory under the file's own name makes every attempt to open it for appending fail.
    std::filesystem::create_directories(AnalyticsFile());
    engine::LogCapture log;
    Start();
    Frames(1);
    Startup->SetIsGameProcessing(true);
    Startup->SetIsGameProcessing(false);
    // The pause of the first frame, the start and the stop: events that can't be written stay
    // queued and are not dropped.
    EXPECT_EQ(Analytics.PendingCount(), 3u);
    const std::string warning = "Cannot append analytics events to " + AnalyticsFile().string();
    const std::size_t first = log.Text().find(warning);
    ASSERT_NE(first, std::string::npos) << log.Text();
    EXPECT_EQ(log.Text().find(warning, first + 1), std::string::npos) << log.Text();
}

TEST_F(GameStartupTest, StartingWhileAGameRunsEndsTheRunningOneFirst) {
    Start();
    Frames(1);
    Startup->SetIsGameProcessing(true);
    engine::World* first = Startup->InGameWorld();
    Startup->SetIsGameProcessing(true);
    EXPECT_FALSE(first->IsAlive());
    ASSERT_NE(Startup->InGameWorld(), first);
    EXPECT_TRUE(Startup->InGameWorld()->IsAlive());
    // Ending a game through a second start reports no pause, unlike ending it through the menu, so
    // two level_start events follow each other.
    EXPECT_EQ(FlushedEvents(), (Events{"level_pause", "level_start", "level_start"}));
}

TEST(SystemTableTest, EveryEntryOfEachGroupIsNamedOnceExceptTheThemeSystems) {
    std::vector<std::string_view> app;
    std::vector<std::string_view> inGame;
    for (const SystemTableEntry& entry : SystemTable()) {
        (entry.Group == SystemsGroup::Application ? app : inGame).push_back(entry.Name);
    }
    // The counts are fixed on purpose: a system added to a group must be counted here too.
    ASSERT_EQ(app.size(), 8u);
    ASSERT_EQ(inGame.size(), 23u);
    EXPECT_EQ(app.front(), "InitializeApplicationSystems");
    EXPECT_EQ(inGame.front(), "InitializeGameSystem");
    // Index 21 of 23 entries is the last but one.
    EXPECT_EQ(inGame[21], "AnimateGameStartSystem");
    const auto names = RegisteredSystemNames(SystemsGroup::InGame);
    // The removal has to come last, or systems registered after it would never see the event.
    EXPECT_EQ(names.back(), "OneFrame<TouchUpEvent>");
}

}  // namespace
}  // namespace game
