#include "app/ring_counter.h"

#include <algorithm>
#include <string>

#include "engine/physics/collider.h"

namespace app {

void RingCounter::ShowCount() {
    if (engine::Label* label = Display.Get()) {
        label->SetText("Balls through the ring: " + std::to_string(Count()));
    }
}

void RingCounter::OnTriggerEnter(engine::Collider& other) {
    engine::Rigidbody* ball = other.AttachedRigidbody();
    // Only from above: a ball bouncing up into the ring from below has not gone through.
    if (ball == nullptr || ball->Velocity().y >= 0.0f ||
        std::find(_counted.begin(), _counted.end(), engine::Ref<engine::Rigidbody>(ball)) !=
            _counted.end()) {
        return;
    }
    _counted.emplace_back(ball);
    ShowCount();
}

}  // namespace app
