#pragma once
// The trigger inside the demo's ring: counts each ball that drops through it once and shows
// the count on a label.

#include <vector>

#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/label.h"

namespace app {

class RingCounter : public engine::Component {
public:
    engine::Ref<engine::Label> Display;

    int Count() const { return static_cast<int>(_counted.size()); }
    // Puts the count on the label; also the text shown before any ball has passed.
    void ShowCount();

    void OnTriggerEnter(engine::Collider& other) override;

private:
    // Balls already counted, so one that rattles in the ring counts once.
    std::vector<engine::Ref<engine::Rigidbody>> _counted;
};

}  // namespace app
