/*
 * Draws a replay's pointer as a finger ring with a fading trail, above a bar with a back button, a
 * progress line and speed buttons. The constructor makes the scene objects once; Follow,
 * ShowProgress and ShowSpeed only restyle or move them. Two inputs are kept apart: Follow draws
 * the recorded frame, while Answer reads the viewer's real one and returns what it asks for. The
 * shapes and captions are not raycast targets, so the buttons are found by ControlAt's own test.
 */
#include "app/replay_overlay.h"

#include <algorithm>
#include <string>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace app {

namespace {

using engine::Color;
using engine::Vector2;

// Sizes both _trail and _dots, which DrawTrail walks with one index, so the two must stay equally
// long.
constexpr std::size_t kTrailPoints = 40;
constexpr float kDotSize = 54.0f;
constexpr float kFingerSize = 124.0f;
constexpr float kBarHeight = 150.0f;
constexpr Vector2 kControlSize{128.0f, 96.0f};
constexpr float kControlGap = 16.0f;
constexpr float kMargin = 36.0f;
constexpr float kBackWidth = 220.0f;
constexpr float kTitleLeft = kMargin + kBackWidth;
// Leaves room for three speed buttons and the two gaps between them: 1080 - 72 - 220 - 384 - 32 =
// 372. From its left edge at 256 the title then ends at 628, just where that room begins. Another
// number of speeds needs other factors here.
constexpr float kTitleWidth =
    1080.0f - 2 * kMargin - kBackWidth - 3 * kControlSize.x - 2 * kControlGap;
const Color kBar{0.07f, 0.08f, 0.11f, 0.74f};
const Color kLight{1.0f, 1.0f, 1.0f, 0.94f};
const Color kDark{0.09f, 0.1f, 0.13f, 1.0f};

// Both anchors are the same point, so `size` is the full size. A caller that wants the object to
// stretch with its parent moves AnchorMax afterwards.
engine::RectTransform& Place(engine::SceneObject& object, Vector2 anchor, Vector2 pivot,
                             Vector2 position, Vector2 size) {
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.AnchorMin = anchor;
    rect.AnchorMax = anchor;
    rect.Pivot = pivot;
    rect.AnchoredPosition = position;
    rect.SizeDelta = size;
    return rect;
}

// Returns the graphic as its own type, so a call can be chained with setting its colour or keeping
// its address.
template <typename Shape>
Shape& Unhit(Shape& graphic) {
    graphic.RaycastTarget = false;
    return graphic;
}

engine::Label& AddCaption(engine::Scene& scene, engine::Transform& parent, const std::string& text,
                          Vector2 size, float fontSize, Color color) {
    engine::SceneObject& object = scene.CreateObject("Caption", &parent);
    Place(object, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, size);
    auto& label = Unhit(object.AddComponent<engine::Label>());
    label.SetText(text);
    label.Bold = true;
    label.FontSize = fontSize;
    label.Color = color;
    return label;
}

bool Inside(Vector2 point, Vector2 min, Vector2 max) {
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
}

}  // namespace

ReplayOverlay::ReplayOverlay(engine::Scene& scene, engine::UiSystem& ui, Color accent, int score)
    : _scene(scene), _ui(ui), _accent(accent), _trail(kTrailPoints) {
    engine::SceneObject& canvas = scene.CreateObject("Replay Overlay");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::RectTransform>();
    for (std::size_t i = 0; i < kTrailPoints; ++i) {
        engine::SceneObject& dot = scene.CreateObject("Trail Point", &canvas.GetTransform());
        Place(dot, {0.0f, 0.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {kDotSize, kDotSize});
        auto& shape = Unhit(dot.AddComponent<engine::CircleShape>());
        // As thick as the dot is wide, which leaves no hole; the finger's 10 below makes a ring.
        shape.Thickness = kDotSize;
        _dots.push_back(&shape);
    }
    engine::SceneObject& finger = scene.CreateObject("Finger", &canvas.GetTransform());
    Place(finger, {0.0f, 0.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {kFingerSize, kFingerSize});
    _finger = &Unhit(finger.AddComponent<engine::CircleShape>());
    _finger->Thickness = 10.0f;
    AddBar(canvas.GetTransform(), score);
    // These two come last because they need what was built above: the dots, and the speed boxes
    // and captions that AddBar registers.
    DrawTrail();
    ShowSpeed(1);
}

engine::SceneObject& ReplayOverlay::AddBar(engine::Transform& canvas, int score) {
    engine::SceneObject& bar = _scene.CreateObject("Replay Bar", &canvas);
    auto& rect = Place(bar, {0.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, {0.0f, kBarHeight});
    // Moving the right anchor to the far edge makes the bar span the canvas, with its width of 0
    // adding nothing.
    rect.AnchorMax = {1.0f, 0.0f};
    Unhit(bar.AddComponent<engine::BoxShape>()).Color = kBar;

    engine::SceneObject& progress = _scene.CreateObject("Replay Progress", &bar.GetTransform());
    auto& line = Place(progress, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 8.0f});
    // Starts with no width. ShowProgress moves this anchor to the right, so a share of 0.25 covers
    // a quarter of the bar.
    line.AnchorMax = {0.0f, 1.0f};
    _progress = &Unhit(progress.AddComponent<engine::BoxShape>());
    _progress->Color = _accent;

    AddControl(bar.GetTransform(), "BACK", {0.0f, 0.5f}, {kMargin, 0.0f},
               {kBackWidth, kControlSize.y}, {true, std::nullopt});
    for (std::size_t i = 0; i < kSpeeds.size(); ++i) {
        // Counted from the right so that the last speed sits at the margin. With three speeds the
        // offsets are -36 - 2 * 144 = -324, then -180, then -36.
        const float fromRight = static_cast<float>(kSpeeds.size() - 1 - i);
        const int speed = kSpeeds[i];
        AddControl(bar.GetTransform(), (std::to_string(speed) + "x").c_str(), {1.0f, 0.5f},
                   {-kMargin - fromRight * (kControlSize.x + kControlGap), 0.0f}, kControlSize,
                   {false, speed});
    }
    // Between the way back and the speeds.
    engine::SceneObject& title = _scene.CreateObject("Replay Title", &bar.GetTransform());
    Place(title, {0.0f, 0.5f}, {0.0f, 0.5f}, {kTitleLeft, 0.0f}, {kTitleWidth, kBarHeight});
    AddCaption(_scene, title.GetTransform(), "BEST GAME  " + std::to_string(score),
               {kTitleWidth, kBarHeight}, 34.0f, kLight);
    return bar;
}

void ReplayOverlay::AddControl(engine::Transform& bar, const char* caption, Vector2 anchor,
                               Vector2 position, Vector2 size, Request asks) {
    engine::SceneObject& object = _scene.CreateObject(caption, &bar);
    // The anchor doubles as the pivot, so the position is the distance between matching edges: the
    // back button's left from the bar's left, a speed's right from the bar's right.
    Place(object, anchor, anchor, position, size);
    auto& box = Unhit(object.AddComponent<engine::BoxShape>());
    box.CornerRadius = size.y / 2;
    box.Color = kLight;
    engine::Label& label = AddCaption(_scene, object.GetTransform(), caption, size, 38.0f, kDark);
    // Only speed buttons are listed for ShowSpeed to restyle; the back button keeps its filled box
    // and dark caption.
    if (asks.Speed) {
        _speedBoxes.emplace_back(*asks.Speed, &box);
        _speedCaptions.emplace_back(*asks.Speed, &label);
    }
    _controls.push_back({&object, asks});
}

void ReplayOverlay::Follow(const engine::InputFrame& recorded, float seconds) {
    // Ageing comes before adding, so this frame's points are drawn at age 0.
    for (TrailPoint& point : _trail) {
        point.Age += seconds;
    }
    const auto add = [this](Vector2 pixels) {
        // The trail is a ring: after the last slot the index wraps to 0 and the oldest point is
        // overwritten, so nothing is allocated while playing.
        _trail[_nextPoint] = {_ui.ScreenToCanvas(pixels), 0.0f};
        _nextPoint = (_nextPoint + 1) % _trail.size();
    };
    engine::ForEachPointerEvent(recorded,
                                [&add](const engine::PointerEvent& event) { add(event.Position); });
    const bool held = engine::HeldAtEnd(recorded);
    // Adds the place at the end of a frame with the pointer down, so a drag leaves points between
    // its press and its release.
    if (held) {
        add(recorded.PointerPosition);
    }
    // With the pointer up the ring still follows the position but is fully transparent.
    _finger->Color = _accent.WithAlpha(held ? 0.9f : 0.0f);
    _finger->Object().GetComponent<engine::RectTransform>()->AnchoredPosition =
        _ui.ScreenToCanvas(recorded.PointerPosition);
    DrawTrail();
}

void ReplayOverlay::DrawTrail() {
    for (std::size_t i = 0; i < _dots.size(); ++i) {
        const TrailPoint& point = _trail[i];
        // Runs from 0 for a new point to 1 at kTrailSeconds and stays there. Halfway, the alpha is
        // 0.75 * 0.5 = 0.375 and the size 54 * 0.7 = 37.8; at 1 the dot is invisible, so old
        // points need no removal.
        const float fade = std::min(point.Age / kTrailSeconds, 1.0f);
        _dots[i]->Color = _accent.WithAlpha(0.75f * (1.0f - fade));
        auto* rect = _dots[i]->Object().GetComponent<engine::RectTransform>();
        rect->AnchoredPosition = point.At;
        rect->SizeDelta = Vector2(kDotSize * (1.0f - 0.6f * fade));
    }
}

void ReplayOverlay::ShowProgress(float share) {
    _progress->Object().GetComponent<engine::RectTransform>()->AnchorMax = {
        // A share outside 0 to 1 would draw the line past the ends of the bar.
        std::clamp(share, 0.0f, 1.0f), 1.0f};
}

void ReplayOverlay::ShowSpeed(int speed) {
    for (const auto& [each, box] : _speedBoxes) {
        // The one chosen is filled, the others are outlines.
        box->BorderThickness = each == speed ? 0.0f : 4.0f;
    }
    // The caption contrasts with its box: dark on the filled one, light inside the outlines.
    for (const auto& [each, label] : _speedCaptions) {
        label->Color = each == speed ? kDark : kLight;
    }
}

// Compares in screen pixels, the pointer's units, so the corners are converted from canvas units
// first. Returns null when no control is there. Answer keeps the pointer in _pressed between
// frames, so _controls must not grow or shrink once the bar is built.
const ReplayOverlay::Control* ReplayOverlay::ControlAt(Vector2 pixels) const {
    for (const Control& control : _controls) {
        const engine::UiRect rect =
            control.Object->GetComponent<engine::RectTransform>()->CanvasRect();
        if (Inside(pixels, _ui.CanvasToScreen(rect.Min), _ui.CanvasToScreen(rect.Max()))) {
            return &control;
        }
    }
    return nullptr;
}

ReplayOverlay::Request ReplayOverlay::Answer(const engine::InputFrame& real) {
    Request request;
    engine::ForEachPointerEvent(real, [&](const engine::PointerEvent& event) {
        const Control* under = ControlAt(event.Position);
        if (event.Edge == engine::PointerEdge::Press) {
            // A press off the controls stores null, which forgets an earlier press. The member
            // outlives the call, so the release may come in a later frame.
            _pressed = under;
        } else if (under != nullptr && under == _pressed) {
            request = under->Asks;
        }
    });
    // Keys are read after the pointer, so a speed key replaces a speed clicked in the same frame,
    // while a clicked back request stays set.
    for (const engine::Key key : real.KeysPressed) {
        if (key == engine::Key::Escape) {
            request.Back = true;
        }
        for (const int speed : kSpeeds) {
            // Relies on the digit keys having consecutive values, so speed 2 answers to the 2 key.
            // A speed above 9 would fall outside the digits.
            if (key == static_cast<engine::Key>(static_cast<int>(engine::Key::Digit0) + speed)) {
                request.Speed = speed;
            }
        }
    }
    return request;
}

}  // namespace app
