/*
 * Drives a group of systems through Init, Run and Destroy against a single world and compares what
 * their steps recorded. The fixture's helpers register a StepSystem whose closures write into Log
 * or Counts, so the recorded order follows the order of the helper calls. A test first registers
 * systems and injected objects, then calls Init, because the group refuses both afterwards.
 * Producers and counters meet through the world: a producer creates an entity with a record, and a
 * counter reads the size of that record type's filter.
 */
#include "engine/ecs/systems.h"

#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ecs/world.h"
#include "engine/ecs/world_extensions.h"

namespace engine {
namespace {

struct Request {};
struct TouchUpEvent {};
struct SceneContext {
    int Id;
};
struct Settings {
    int Id;
};

// A system whose steps are given as functions, so each test wires only what it checks.
class StepSystem final : public System {
public:
    // The steps default to empty lambdas because calling an empty std::function throws
    // std::bad_function_call, which would fail tests that leave a step unset.
    std::function<void(const Injector&)> OnInject = [](const Injector&) {};
    std::function<void()> OnInit = [] {};
    std::function<void()> OnRun = [] {};
    std::function<void()> OnDestroy = [] {};

    void Inject(const Injector& injector) override { OnInject(injector); }
    void Init() override { OnInit(); }
    void Run() override { OnRun(); }
    void Destroy() override { OnDestroy(); }
};

class SystemsTest : public testing::Test {
public:
    // A system that logs "<name>.<step>" for each of its steps.
    StepSystem& AddLogged(const std::string& name) {
        // The name is captured by value in each closure, since the caller's string is usually a
        // temporary that is gone by the time a step runs.
        StepSystem& system = Group.Add<StepSystem>();
        system.OnInit = [this, name] { Log.push_back(name + ".init"); };
        system.OnRun = [this, name] { Log.push_back(name + ".run"); };
        system.OnDestroy = [this, name] { Log.push_back(name + ".destroy"); };
        return system;
    }

    // A system that records how many entities hold T whenever it runs.
    template <typename T>
    std::vector<std::size_t>& AddCounter() {
        // The closure and the caller share this vector, so a test can take the reference before
        // Init and read the counts after the runs.
        Counts.emplace_back();
        std::vector<std::size_t>& counts = Counts.back();
        Group.Add<StepSystem>().OnRun = [this, &counts] {
            counts.push_back(TestWorld.GetFilter<T>().Count());
        };
        return counts;
    }

    template <typename T>
    void AddProducer(int onRun) {
        // The count of runs lives inside the stored closure and starts at 0, so onRun is counted
        // from 1. The test for equality makes one entity in that run and none in later ones.
        Group.Add<StepSystem>().OnRun = [this, onRun, run = 0]() mutable {
            if (++run == onRun) {
                WorldExtensions::NewEntityWith<T>(TestWorld);
            }
        };
    }

    // Declared before Group, which is built from it and is therefore destroyed first.
    World TestWorld;
    Systems Group{TestWorld};
    std::vector<std::string> Log;
    // A list, because its elements stay in place when more are added. A vector would move them and
    // leave earlier counters with dangling references.
    std::list<std::vector<std::size_t>> Counts;
};

TEST_F(SystemsTest, StepsRunInRegistrationOrder) {
    AddLogged("a");
    AddLogged("b");
    AddLogged("c");
    Group.Init();
    Group.Run();
    Group.Run();
    Group.Destroy();
    EXPECT_EQ(Log, (std::vector<std::string>{"a.init", "b.init", "c.init", "a.run", "b.run",
                                             "c.run", "a.run", "b.run", "c.run", "a.destroy",
                                             "b.destroy", "c.destroy"}));
}

// No one-frame point is registered, so the record persists. In run 1 the first counter sees 0, the
// producer adds one and the last counter sees 1; in run 2 both see that same record.
TEST_F(SystemsTest, RequestsAreSeenLaterInTheRunAndByEarlierSystemsNextRun) {
    auto& before = AddCounter<Request>();
    AddProducer<Request>(1);
    auto& after = AddCounter<Request>();
    Group.Init();
    Group.Run();
    Group.Run();
    EXPECT_EQ(before, (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(after, (std::vector<std::size_t>{1, 1}));
}

// Run 1: the first producer adds a record, the first counter sees 1, the point removes it and the
// second counter sees 0. Run 2: both see 0, then the last producer adds one. Run 3: the first
// counter sees 1 before the point removes it.
TEST_F(SystemsTest, OneFrameRecordsGoAtTheirPointOfTheRun) {
    AddProducer<TouchUpEvent>(1);
    auto& beforePoint = AddCounter<TouchUpEvent>();
    Group.OneFrame<TouchUpEvent>();
    auto& afterPoint = AddCounter<TouchUpEvent>();
    AddProducer<TouchUpEvent>(2);
    Group.Init();
    Group.Run();
    Group.Run();
    Group.Run();
    EXPECT_EQ(beforePoint, (std::vector<std::size_t>{1, 0, 1}))
        << "one made after the point lives until the point of the next run";
    EXPECT_EQ(afterPoint, (std::vector<std::size_t>{0, 0, 0}));
    EXPECT_EQ(TestWorld.EntityCount(), 2u) << "only the record goes, not its entity";
}

TEST_F(SystemsTest, InjectionHandsOverRegisteredObjectsTheWorldAndFilters) {
    SceneContext context{1};
    Settings settings{2};
    Group.Inject(context).Inject(settings);
    StepSystem& system = Group.Add<StepSystem>();
    std::vector<std::string> order;
    system.OnInject = [&](const Injector& injector) {
        order.push_back("inject");
        // Comparing addresses shows that the injector hands back the caller's object and not a
        // copy.
        EXPECT_EQ(&injector.Get<SceneContext>(), &context);
        EXPECT_EQ(injector.Get<Settings>().Id, 2);
        EXPECT_EQ(&injector.GetWorld(), &TestWorld);
        EXPECT_EQ(&injector.GetFilter<Request>(), &TestWorld.GetFilter<Request>());
    };
    system.OnInit = [&] { order.push_back("init"); };
    AddLogged("second").OnInject = [&](const Injector&) { order.push_back("inject"); };
    Group.Init();
    // Both Inject calls come before the first Init, so a system may rely on every injection being
    // done. The second system's init goes to Log, which is why one "init" appears here.
    EXPECT_EQ(order, (std::vector<std::string>{"inject", "inject", "init"}));
}

TEST_F(SystemsTest, MissingInjectionNamesTheTypeAndLeavesTheGroupOpen) {
    StepSystem& system = Group.Add<StepSystem>();
    system.OnInject = [](const Injector& injector) { injector.Get<SceneContext>(); };
    system.OnInit = [this] { Log.push_back("init"); };
    try {
        Group.Init();
        FAIL() << "expected std::logic_error";
    } catch (const std::logic_error& error) {
        EXPECT_NE(std::string(error.what()).find("SceneContext"), std::string::npos)
            << error.what();
    }
    EXPECT_TRUE(Log.empty());
    // A failed Init does not count as initialisation: Run is still refused, yet Inject and a
    // second Init are accepted below.
    EXPECT_THROW(Group.Run(), std::logic_error);

    SceneContext context{};
    Group.Inject(context);
    Group.Init();
    EXPECT_EQ(Log, (std::vector<std::string>{"init"}));
}

TEST_F(SystemsTest, MisuseOfTheLifecycleThrows) {
    SceneContext context{};
    Group.Inject(context);
    EXPECT_THROW(Group.Inject(context), std::logic_error) << "one object per type";
    EXPECT_THROW(Group.Run(), std::logic_error) << "before Init";
    Group.Init();
    EXPECT_THROW(Group.Init(), std::logic_error);
    EXPECT_THROW(Group.Add<StepSystem>(), std::logic_error);
    // Settings was not registered before, so this throw comes from the group being initialised and
    // not from the rule of one object per type.
    Settings settings{};
    EXPECT_THROW(Group.Inject(settings), std::logic_error);
    Group.Destroy();
    EXPECT_NO_THROW(Group.Destroy());
    EXPECT_THROW(Group.Run(), std::logic_error) << "after Destroy";
}

TEST_F(SystemsTest, DestroyBeforeInitRunsNoSteps) {
    AddLogged("a");
    Group.Destroy();
    EXPECT_TRUE(Log.empty());
}

TEST_F(SystemsTest, AThrowingRunStepEndsThatRun) {
    AddLogged("a");
    Group.Add<StepSystem>().OnRun = [] { throw std::out_of_range("missing record"); };
    AddLogged("c");
    Group.Init();
    // Drops the two init entries so that the comparison below covers the run alone.
    Log.clear();
    // The exception reaches the caller with its own type, which tells it apart from the plain
    // std::logic_error of lifecycle misuse. System "c" does not run.
    EXPECT_THROW(Group.Run(), std::out_of_range);
    EXPECT_EQ(Log, (std::vector<std::string>{"a.run"}));
}

}  // namespace
}  // namespace engine
