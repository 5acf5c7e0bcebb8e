#pragma once
// The engine demonstration: balls dropping onto a ring with a cloth net, the ones that go
// through counted live on a label, and a button that drops another ball.

#include <vector>

#include "app/ring_counter.h"
#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/physics/cloth.h"
#include "engine/physics/sphere_collider.h"
#include "engine/runtime/engine_runtime.h"
#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"

namespace app {

class DemoScene {
public:
    static constexpr engine::Color kBackground{0.78f, 0.86f, 0.92f, 1.0f};
    static constexpr engine::Color kFloor{0.87f, 0.80f, 0.70f, 1.0f};
    static constexpr engine::Color kText{0.18f, 0.24f, 0.33f, 1.0f};
    static constexpr engine::Color kButton{0.93f, 0.49f, 0.42f, 1.0f};
    static constexpr engine::Vector3 kRingCenter{0.0f, 2.3f, 0.0f};
    static constexpr float kDropHeight = 4.2f;

    // Builds into the runtime's scene. The button calls back into this object, so no frame
    // may run once it is gone.
    explicit DemoScene(engine::EngineRuntime& runtime);
    DemoScene(const DemoScene&) = delete;
    DemoScene& operator=(const DemoScene&) = delete;

    // Another ball from above the ring, at the next of a cycle of offsets from its centre.
    void DropBall();

    int BallCount() const { return static_cast<int>(_balls.size()); }
    int BallsThrough() const { return _counter->Count(); }
    engine::Label& CountLabel() const { return *_label; }
    engine::Button& DropButton() const { return *_button; }

private:
    void AddCamera();
    void AddLight();
    void AddFloor();
    void AddHoop();
    void AddUi();
    void AddBall(const engine::Vector3& position);

    engine::Scene& _scene;
    engine::Ref<RingCounter> _counter;
    engine::Ref<engine::Label> _label;
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Cloth> _net;
    std::vector<engine::Ref<engine::SphereCollider>> _balls;
};

}  // namespace app
