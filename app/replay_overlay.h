#pragma once
// What a watch draws over the replayed game: a fading trail of the recorded pointer, and a bar
// with the way back, the speeds and how far the replay is. None of it takes pointer hits in the
// replay, so the recorded taps reach the game beneath; the player's own taps are tested
// against the bar's controls here.

#include <array>
#include <optional>
#include <vector>

#include "engine/core/color.h"
#include "engine/input/input_frame.h"
#include "engine/scene/scene.h"
#include "engine/ui/box_shape.h"
#include "engine/ui/circle_shape.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_system.h"

namespace app {

class ReplayOverlay {
public:
    static constexpr std::array<int, 3> kSpeeds{1, 2, 4};
    // How long a point of the trail takes to fade.
    static constexpr float kTrailSeconds = 0.35f;

    // What the player asked for.
    struct Request {
        bool Back = false;
        std::optional<int> Speed;
    };

    // Built on a canvas of its own over what the scene holds; the trail takes `accent`.
    ReplayOverlay(engine::Scene& scene, engine::UiSystem& ui, engine::Color accent, int score);

    // After each replayed frame, with its recorded input in pixels and its time.
    void Follow(const engine::InputFrame& recorded, float seconds);
    // The share of the recording played, 0 to 1.
    void ShowProgress(float share);
    void ShowSpeed(int speed);
    // The player's own frame of input: a tap on a control, Escape for back, or 1, 2 and 4 for
    // the speeds.
    Request Answer(const engine::InputFrame& real);

private:
    struct TrailPoint {
        engine::Vector2 At{0.0f};
        float Age = kTrailSeconds;
    };
    struct Control {
        engine::SceneObject* Object = nullptr;
        Request Asks;
    };

    engine::SceneObject& AddBar(engine::Transform& canvas, int score);
    void AddControl(engine::Transform& bar, const char* caption, engine::Vector2 anchor,
                    engine::Vector2 position, engine::Vector2 size, Request asks);
    void DrawTrail();
    // The control under a pixel, if any.
    const Control* ControlAt(engine::Vector2 pixels) const;

    engine::Scene& _scene;
    engine::UiSystem& _ui;
    engine::Color _accent;
    std::vector<TrailPoint> _trail;
    std::size_t _nextPoint = 0;
    std::vector<engine::CircleShape*> _dots;
    engine::CircleShape* _finger = nullptr;
    engine::BoxShape* _progress = nullptr;
    std::vector<Control> _controls;
    std::vector<std::pair<int, engine::BoxShape*>> _speedBoxes;
    std::vector<std::pair<int, engine::Label*>> _speedCaptions;
    const Control* _pressed = nullptr;
};

}  // namespace app
