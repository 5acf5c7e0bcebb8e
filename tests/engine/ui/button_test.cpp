/*
 * Drives buttons and toggles with made-up pointer input and checks which events fire and in what
 * order. The button fixture places two buttons on the test canvas and has each push its name to
 * Clicks when clicked, so a test reads the outcome as a list of strings. Input arrives through the
 * two Frame overloads, which fill TheInput for one frame and then hand it to ProcessInput, so a
 * test has to set up its handlers and flags before calling Frame. Several tests change the handler
 * list, or destroy the button, while its click is still being delivered.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/toggle.h"
#include "ui_fixture.h"

namespace engine {
namespace {

// Pixel positions in a 1080 x 1920 window (scale 1).
constexpr Vector2 kOnA{540, 960};
constexpr Vector2 kOnB{540, 1400};
constexpr Vector2 kNowhere{100, 100};

class ButtonTest : public UiFixture {
protected:
    // At scale 1 the 200-unit squares are centred on (540, 960) and (540, 1400), so A spans y 860
    // to 1060 and B 1300 to 1500. They do not overlap, and kNowhere lies outside both.
    ButtonTest() {
        A = &AddButton("A", {0, 0});
        B = &AddButton("B", {0, 440});
    }

    Button& AddButton(const std::string& name, Vector2 position) {
        SceneObject& object = Element(name, {200, 200}, position);
        object.AddComponent<Image>();
        Button& button = object.AddComponent<Button>();
        // The name is copied into the handler because the caller's string may be gone by the time
        // of a click. Clicks is reached through the fixture.
        button.Click.Subscribe([this, name] { Clicks.push_back(name); });
        return button;
    }

    // PressCase stores these as plain numbers that are cast back, so the order here must stay in
    // step with its 0 to 3.
    enum class Edge { Down, Held, Up, Tap };

    // Describes a frame by the pointer's state instead of by separate events. Tap sets down and up
    // together, so a whole click fits in one frame, and it counts as held too, since only Up
    // clears that flag.
    void Frame(Edge edge, Vector2 position) {
        InputFrame frame;
        frame.PointerDown = edge == Edge::Down || edge == Edge::Tap;
        frame.PointerHeld = edge != Edge::Up;
        frame.PointerUp = edge == Edge::Up || edge == Edge::Tap;
        frame.PointerPosition = position;
        // The order matters: a new frame is begun, then filled, and only then processed.
        TheInput.BeginFrame();
        TheInput.ApplyFrame(frame);
        Ui.ProcessInput(TheInput);
    }

    // One frame of presses and releases of the mouse, in this order.
    void Frame(const std::vector<PointerEvent>& events) {
        TheInput.BeginFrame();
        for (const PointerEvent& event : events) {
            if (event.Edge == PointerEdge::Press) {
                TheInput.MousePressed(event.Position);
            } else {
                TheInput.MouseReleased(event.Position);
            }
        }
        Ui.ProcessInput(TheInput);
    }

    Input TheInput;
    Button* A = nullptr;
    Button* B = nullptr;
    std::vector<std::string> Clicks;
};

struct PressCase {
    // Becomes part of the test's name, where gtest takes only letters, digits and underscores and
    // needs each name to be distinct.
    const char* Name;
    std::vector<std::pair<int, Vector2>> Frames;  // 0 down, 1 held, 2 up, 3 tap
    std::vector<std::string> Clicks;
};

class ClickTest : public ButtonTest, public ::testing::WithParamInterface<PressCase> {};

// What lies between the two ends does not matter: in DragOffAndBack the pointer goes down on A, is
// held over B, returns and goes up on A, which is one click. DownOnAUpOnB ends elsewhere and
// clicks neither button.
TEST_P(ClickTest, ClickNeedsDownAndUpOnTheSameElement) {
    for (const auto& [edge, position] : GetParam().Frames) {
        Frame(static_cast<Edge>(edge), position);
    }
    EXPECT_EQ(Clicks, GetParam().Clicks);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, ClickTest,
    ::testing::Values(PressCase{"DownUpOnA", {{0, kOnA}, {2, kOnA}}, {"A"}},
                      PressCase{"TapInOneFrame", {{3, kOnA}}, {"A"}},
                      PressCase{"DownOnAUpOnB", {{0, kOnA}, {1, kOnB}, {2, kOnB}}, {}},
                      PressCase{
                          "DragOffAndBack", {{0, kOnA}, {1, kOnB}, {1, kOnA}, {2, kOnA}}, {"A"}},
                      PressCase{"DownOnNothingUpOnA", {{0, kNowhere}, {1, kOnA}, {2, kOnA}}, {}},
                      PressCase{"TwoTaps", {{3, kOnA}, {3, kOnB}}, {"A", "B"}}),
    [](const auto& info) { return std::string(info.param.Name); });

PointerEvent Press(Vector2 at) {
    return {PointerEdge::Press, at};
}
PointerEvent Release(Vector2 at) {
    return {PointerEdge::Release, at};
}

struct EventsCase {
    const char* Name;
    // Each inner vector is one frame with its events in order of arrival, so a row decides whether
    // a release and the next press share a frame.
    std::vector<std::vector<PointerEvent>> Frames;
    std::vector<std::string> Clicks;
};

class OneFrameClickTest : public ButtonTest, public ::testing::WithParamInterface<EventsCase> {};

// Presses and releases that share a frame click as they would over several.
TEST_P(OneFrameClickTest, EachPressAndReleaseCountsWhereItHappened) {
    // A press must be remembered across frames and replaced by a later one. In
    // UpOnAThenTapOnNothing the second frame completes A's click and then presses on nothing, so
    // the release on A in the third frame adds no second "A".
    for (const std::vector<PointerEvent>& frame : GetParam().Frames) {
        Frame(frame);
    }
    EXPECT_EQ(Clicks, GetParam().Clicks);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, OneFrameClickTest,
    ::testing::Values(EventsCase{"DownOnAUpOnB", {{Press(kOnA), Release(kOnB)}}, {}},
                      EventsCase{"DownOnNothingUpOnA", {{Press(kNowhere), Release(kOnA)}}, {}},
                      EventsCase{"TwoTaps",
                                 {{Press(kOnA), Release(kOnA), Press(kOnB), Release(kOnB)}},
                                 {"A", "B"}},
                      EventsCase{"UpOnAThenDownOnB",
                                 {{Press(kOnA)}, {Release(kOnA), Press(kOnB)}, {Release(kOnB)}},
                                 {"A", "B"}},
                      EventsCase{"UpOnAThenTapOnNothing",
                                 {{Press(kOnA)}, {Release(kOnA), Press(kNowhere)}, {Release(kOnA)}},
                                 {"A"}}),
    [](const auto& info) { return std::string(info.param.Name); });

// Such a button still counts as hit, so the press does not fall through to whatever lies beneath;
// only the click is withheld, and the disabled tint is shown.
TEST_F(ButtonTest, NonInteractableTakesThePressButDoesNotClick) {
    A->Interactable = false;
    Frame(Edge::Tap, kOnA);
    EXPECT_TRUE(Clicks.empty());
    EXPECT_TRUE(Ui.IsPointerOver(kOnA));
    EXPECT_EQ(A->Object().GetComponent<Image>()->Tint(), A->DisabledTint);
}

TEST_F(ButtonTest, InactiveButtonIsNotHitAndDeactivatingMidPressCancels) {
    A->Object().SetActive(false);
    Frame(Edge::Tap, kOnA);
    EXPECT_FALSE(Ui.IsPointerOver(kOnA));

    B->SetEnabled(true);
    Frame(Edge::Down, kOnB);
    // The press has already landed on B, so this checks that the release looks at the state of the
    // button again instead of trusting the earlier hit.
    B->Object().SetActive(false);
    Frame(Edge::Up, kOnB);
    EXPECT_TRUE(Clicks.empty());
}

TEST_F(ButtonTest, TopmostOverlappingElementTakesThePress) {
    // C lies over A, later in draw order; its graphic alone (no button) still blocks A.
    SceneObject& cover = Element("cover", {50, 50});
    // The cover spans 515 to 565 across and 935 to 985 up, so kOnA falls inside it.
    cover.AddComponent<Image>();
    Frame(Edge::Tap, kOnA);
    EXPECT_TRUE(Clicks.empty());

    // Still drawn on top, but no longer a target, so the press reaches A.
    cover.GetComponent<Image>()->RaycastTarget = false;
    Frame(Edge::Tap, kOnA);
    EXPECT_EQ(Clicks, std::vector<std::string>{"A"});

    Clicks.clear();
    // With the cover a target again, only the sibling order can let A win: the last sibling is
    // topmost.
    A->GetTransform().SetAsLastSibling();
    cover.GetComponent<Image>()->RaycastTarget = true;
    Frame(Edge::Tap, kOnA);
    EXPECT_EQ(Clicks, std::vector<std::string>{"A"});
}

// The icon has no button of its own, so the hit has to be passed up its parents until one is
// found.
TEST_F(ButtonTest, PressOnAChildGraphicClicksTheButtonAbove) {
    SceneObject& icon = Element("icon", {20, 20}, {0, 0}, &A->Object());
    icon.AddComponent<Image>();
    Frame(Edge::Tap, kOnA);
    EXPECT_EQ(Clicks, std::vector<std::string>{"A"});
}

TEST_F(ButtonTest, PressedTintShowsOnlyWhileHeldOverTheButton) {
    Image& image = *A->Object().GetComponent<Image>();
    Frame(Edge::Down, kOnA);
    EXPECT_EQ(image.Tint(), A->PressedTint);
    // The pointer leaves while still held, which must drop the pressed tint at once and not wait
    // for the release.
    Frame(Edge::Held, kNowhere);
    EXPECT_EQ(image.Tint(), A->NormalTint);
    Frame(Edge::Up, kNowhere);
    EXPECT_EQ(image.Tint(), A->NormalTint);
}

TEST_F(ButtonTest, ThrowingHandlerIsLoggedAndTheNextOneRuns) {
    LogCapture log;
    // Removes the fixture's own handler, so "A" is not expected in the list below.
    A->Click.Clear();
    A->Click.Subscribe([] { throw std::runtime_error("handler broke"); });
    A->Click.Subscribe([this] { Clicks.push_back("second"); });
    Frame(Edge::Tap, kOnA);
    EXPECT_TRUE(log.Contains("handler broke"));
    EXPECT_EQ(Clicks, std::vector<std::string>{"second"});
}

TEST_F(ButtonTest, UnsubscribeAndClearRemoveHandlers) {
    Subscription extra = A->Click.SubscribeScoped([this] { Clicks.push_back("extra"); });
    extra.Reset();
    // A second Reset must do nothing; in particular it must not remove the handler the fixture
    // added.
    extra.Reset();
    Frame(Edge::Tap, kOnA);
    EXPECT_EQ(Clicks, std::vector<std::string>{"A"});
    A->Click.Clear();
    Frame(Edge::Tap, kOnA);
    EXPECT_EQ(Clicks, std::vector<std::string>{"A"});
}

// Listens to a button for as long as it lives, as the game's behaviours do.
class ClickListener : public Component {
public:
    // The handler keeps a reference to the list, so the list must outlive this component.
    ClickListener(Button& button, std::vector<std::string>& clicks)
        : _click(button.Click.SubscribeScoped([&clicks] { clicks.push_back("listener"); })) {}

private:
    // Ends the subscription when the component is destroyed, with no explicit call.
    Subscription _click;
};

TEST_F(ButtonTest, AScopedSubscriptionEndsWithItsOwner) {
    SceneObject& listener = TheScene.CreateObject("listener");
    listener.AddComponent<ClickListener>(*A, Clicks);
    Frame(Edge::Tap, kOnA);
    EXPECT_EQ(Clicks, (std::vector<std::string>{"A", "listener"}));
    TheScene.DestroyImmediate(listener);
    Frame(Edge::Tap, kOnA);
    EXPECT_EQ(Clicks, (std::vector<std::string>{"A", "listener", "A"}));
}

TEST_F(ButtonTest, ASubscriptionMayOutliveItsButton) {
    Subscription extra = A->Click.SubscribeScoped([this] { Clicks.push_back("extra"); });
    Subscription moved = std::move(extra);
    TheScene.DestroyImmediate(A->Object());
    // The button is gone by now, so neither the subscription that was moved to nor the emptied one
    // may reach into it.
    moved.Reset();
    extra.Reset();
    EXPECT_TRUE(Clicks.empty());
}

TEST_F(ButtonTest, AHandlerWhoseSubscriptionEndsWhileTheClickFiresDoesNotRun) {
    Subscription later;
    // Handlers run in the order they were added: "A", then this one, then the one it has just
    // cancelled. The last is still waiting its turn when its subscription ends, and must be
    // skipped.
    A->Click.Subscribe([&later] { later.Reset(); });
    later = A->Click.SubscribeScoped([this] { Clicks.push_back("later"); });
    Frame(Edge::Tap, kOnA);
    EXPECT_EQ(Clicks, std::vector<std::string>{"A"});
}

TEST_F(ButtonTest, HandlerMayDestroyItsOwnButton) {
    // The handler added after this one still runs, so delivery cannot depend on the button staying
    // alive. A is a dangling pointer once this has run, which is why the rest of the test works by
    // position.
    A->Click.Subscribe([this] { TheScene.DestroyImmediate(A->Object()); });
    A->Click.Subscribe([this] { Clicks.push_back("after"); });
    Frame(Edge::Tap, kOnA);
    EXPECT_EQ(Clicks, (std::vector<std::string>{"A", "after"}));
    Frame(Edge::Tap, kOnA);
    EXPECT_FALSE(Ui.IsPointerOver(kOnA));
}

// A press is over the user interface as the screen stood when it came: a tap that takes its
// button away is still one on the button, and a press after it finds the button gone.
TEST_F(ButtonTest, PressesOnElementsAreMarkedAsTheyLand) {
    A->Click.Subscribe([this] { A->Object().SetActive(false); });
    // The first tap hides A, so the second tap, events 2 and 3, finds nothing there. The index
    // given to IsPressOverUi counts releases as well as presses, which makes the press on B number
    // 4.
    Frame({Press(kOnA), Release(kOnA), Press(kOnA), Release(kOnA), Press(kOnB)});
    EXPECT_EQ(Clicks, std::vector<std::string>{"A"});
    EXPECT_TRUE(TheInput.IsPressOverUi(0));
    EXPECT_FALSE(TheInput.IsPressOverUi(2));
    EXPECT_TRUE(TheInput.IsPressOverUi(4));
    Frame({Release(kOnB), Press(kNowhere)});
    EXPECT_FALSE(TheInput.IsPressOverUi(1));
}

class ToggleTest : public ButtonTest {
protected:
    // Centred on (540, 520), below A, so taps on the toggle and on the buttons stay apart.
    ToggleTest() {
        SceneObject& object = Element("toggle", {200, 200}, {0, -440});
        object.AddComponent<Image>();
        Switch = &object.AddComponent<Toggle>();
        Switch->TurnedOn.Subscribe([this] { Events.push_back("on"); });
        Switch->TurnedOff.Subscribe([this] { Events.push_back("off"); });
    }

    Toggle* Switch = nullptr;
    std::vector<std::string> Events;
};

// Asking for the state it already has fires nothing: the second TurnOn and the TurnOff after
// SetState(false) leave no entry, so five calls give three events.
TEST_F(ToggleTest, StateChangesFireTheMatchingEventOnce) {
    Switch->TurnOn();
    Switch->TurnOn();
    Switch->SetState(false);
    Switch->TurnOff();
    Switch->SetState(true);
    EXPECT_EQ(Events, (std::vector<std::string>{"on", "off", "on"}));
    EXPECT_TRUE(Switch->IsOn());
}

TEST_F(ToggleTest, TappingFlipsUnlessNotInteractable) {
    const Vector2 onToggle{540, 520};
    Frame(Edge::Tap, onToggle);
    Frame(Edge::Tap, onToggle);
    Switch->Interactable = false;
    Frame(Edge::Tap, onToggle);
    EXPECT_EQ(Events, (std::vector<std::string>{"on", "off"}));
    EXPECT_FALSE(Switch->IsOn());
}

TEST_F(ToggleTest, HandlerMayFlipTheToggleBack) {
    // Runs after the fixture's handler has recorded "on", and turns the toggle off from within
    // that event. The nested change must fire its own event and be the state that remains.
    Switch->TurnedOn.Subscribe([this] { Switch->TurnOff(); });
    Switch->TurnOn();
    EXPECT_EQ(Events, (std::vector<std::string>{"on", "off"}));
    EXPECT_FALSE(Switch->IsOn());
}

}  // namespace
}  // namespace engine
