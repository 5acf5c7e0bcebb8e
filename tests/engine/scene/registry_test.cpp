// A module's registry of its components: who is in it, in which order, and what a walk sees
// when members come and go during it.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

// Declared ahead because the two types need each other: the module holds a registry of spinners,
// and a spinner looks up the module.
class Spinner;

// A module that learns of its spinners as they are enabled, as the engine's modules do.
struct Spinners {
    Registry<Spinner> Members;

    std::vector<std::string> Names();
};

// Joins the module when enabled and leaves when disabled, so the registry holds just the spinners
// that are active and enabled.
class Spinner : public Component {
public:
    explicit Spinner(std::string name) : Name(std::move(name)) {}

    std::string Name;
    // Runs in the middle of a walk, which lets a test change the tree or the members there.
    std::function<void()> OnVisit;

protected:
    void OnEnable() override {
        // A scene without the service gives null, and the spinner then works without joining. The
        // tests with a second scene rely on this.
        if (auto* spinners = GetScene().GetService<Spinners>()) {
            spinners->Members.Join(*this, _membership);
        }
    }
    void OnDisable() override { _membership.Leave(); }

private:
    Membership _membership;
};

std::vector<std::string> Spinners::Names() {
    std::vector<std::string> names;
    Members.ForEach([&names](Spinner& spinner) {
        // Noted before OnVisit runs, as that may change the tree.
        names.push_back(spinner.Name);
        if (spinner.OnVisit) {
            spinner.OnVisit();
        }
    });
    return names;
}

class RegistryTest : public ::testing::Test {
protected:
    RegistryTest() { TheScene.SetService<Spinners>(&Module); }
    // The service is taken away before the members are destroyed, so no spinner can find the
    // module while the scene goes down.
    ~RegistryTest() override { TheScene.SetService<Spinners>(nullptr); }

    Spinner& Add(SceneObject& object, const std::string& name) {
        return object.AddComponent<Spinner>(name);
    }
    // A new root object of that name, with a spinner of that name.
    Spinner& Root(const std::string& name) { return Add(TheScene.CreateObject(name), name); }

    using Names = std::vector<std::string>;

    // Declared before the scene and so destroyed after it: spinners that leave as the scene goes
    // still have a registry to leave.
    Spinners Module;
    Scene TheScene;
};

// They join as b, a1, a, "a second", but are visited parent first, and within one object in the
// order they were added. After each move in the tree the next walk follows the new order, with
// nobody joining again.
TEST_F(RegistryTest, MembersAreVisitedInTreeOrderWhateverOrderTheyJoinedIn) {
    SceneObject& a = TheScene.CreateObject("a");
    SceneObject& b = TheScene.CreateObject("b");
    SceneObject& a1 = TheScene.CreateObject("a1", &a.GetTransform());
    Add(b, "b");
    Add(a1, "a1");
    Add(a, "a");
    Add(a, "a second");
    EXPECT_EQ(Module.Names(), (Names{"a", "a second", "a1", "b"}));
    a1.GetTransform().SetParent(&b.GetTransform());
    EXPECT_EQ(Module.Names(), (Names{"a", "a second", "b", "a1"}));
    b.GetTransform().SetAsFirstSibling();
    EXPECT_EQ(Module.Names(), (Names{"b", "a1", "a", "a second"}));
}

TEST_F(RegistryTest, DisabledInactiveAndDestroyedComponentsLeave) {
    Spinner& a = Root("a");
    Spinner& b = Root("b");
    Spinner& c = Root("c");
    a.SetEnabled(false);
    b.Object().SetActive(false);
    TheScene.DestroyImmediate(c.Object());
    EXPECT_EQ(Module.Names(), Names{});
    EXPECT_EQ(Module.Members.Count(), 0u);
    // They return as b, then a, and are still visited as a, b.
    b.Object().SetActive(true);
    a.SetEnabled(true);
    EXPECT_EQ(Module.Names(), (Names{"a", "b"}));
}

// The first walk visits a, which destroys b before its turn and adds d and e. Both stand after a
// in the tree, e directly so, yet they wait for the second walk: a, e, c, d.
TEST_F(RegistryTest, AMemberThatLeavesDuringAWalkIsNotVisitedAndOneThatJoinsWaits) {
    Spinner& a = Root("a");
    Spinner& b = Root("b");
    Root("c");
    bool first = true;
    a.OnVisit = [&] {
        // Acts on the first visit only. On the second walk the reference to b would point to a
        // destroyed object.
        if (std::exchange(first, false)) {
            TheScene.DestroyImmediate(b.Object());
            Root("d");
            Add(TheScene.CreateObject("e", &a.GetTransform()), "e");
        }
    };
    EXPECT_EQ(Module.Names(), (Names{"a", "c"}));
    EXPECT_EQ(Module.Names(), (Names{"a", "e", "c", "d"}));
}

TEST_F(RegistryTest, AMembershipLeavesWhenItGoesAndARegistryThatGoesFreesItsMembers) {
    auto registry = std::make_unique<Registry<Spinner>>();
    SceneObject& a = TheScene.CreateObject("a");
    // This spinner is also in the module's registry through its own membership; a component may be
    // in several registries, with one membership for each.
    Spinner& spinner = Add(a, "a");
    {
        Membership membership;
        registry->Join(spinner, membership);
        EXPECT_EQ(registry->Count(), 1u);
    }
    EXPECT_EQ(registry->Count(), 0u);
    Membership membership;
    registry->Join(spinner, membership);
    // The registry goes first this time. It must release the membership, or the Leave below and
    // the membership's destructor would reach into freed memory.
    registry.reset();
    EXPECT_FALSE(membership.IsMember());
    membership.Leave();
}

// A membership belongs to at most one registry, so joining the second leaves the first. A refused
// join changes neither the registry nor the membership passed in.
TEST_F(RegistryTest, JoiningAgainMovesTheMemberAndAnotherScenesComponentIsRefused) {
    Registry<Spinner> first;
    Registry<Spinner> second;
    Spinner& spinner = Add(TheScene.CreateObject("a"), "a");
    Membership membership;
    first.Join(spinner, membership);
    second.Join(spinner, membership);
    EXPECT_EQ(first.Count(), 0u);
    EXPECT_EQ(second.Count(), 1u);
    Scene elsewhere;
    Spinner& stranger = elsewhere.CreateObject("x").AddComponent<Spinner>("x");
    Membership strangerMembership;
    EXPECT_THROW(second.Join(stranger, strangerMembership), std::invalid_argument);
    EXPECT_FALSE(strangerMembership.IsMember());
    EXPECT_EQ(second.Count(), 1u);
}

TEST_F(RegistryTest, ARegistryOutlivesTheSceneOfItsMembersAndTakesAnothersAfterwards) {
    Registry<Spinner> registry;
    {
        Scene gone;
        Spinner& spinner = gone.CreateObject("a").AddComponent<Spinner>("a");
        // Declared after the scene and so destroyed before it, which empties the registry while
        // the scene still exists.
        Membership membership;
        registry.Join(spinner, membership);
    }
    // Walking the empty registry must not reach for the scene that is gone.
    registry.ForEach([](Spinner&) { ADD_FAILURE() << "no member is left"; });
    Spinner& next = Add(TheScene.CreateObject("b"), "b");
    Membership membership;
    // Another scene's component is accepted now because no member is left; the refusal in the test
    // above came while the registry still held one.
    registry.Join(next, membership);
    EXPECT_EQ(registry.Count(), 1u);
}

}  // namespace
}  // namespace engine
