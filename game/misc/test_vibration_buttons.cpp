/*
 * Builds the buttons once, at creation: one for each entry of kHaptics in table order, then one
 * for the plain vibration. Every button carries its own action, and a tap passes that action to
 * WithHaptics, which looks up the service only then. A missing template or Button therefore fails
 * at creation, while a missing service costs one warning per tap.
 */
#include "game/misc/test_vibration_buttons.h"

#include <array>
#include <functional>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/platform/haptics.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/links/required_part.h"

namespace game {

namespace {

using engine::HapticType;

constexpr std::array<std::pair<HapticType, const char*>, 9> kHaptics{{
    {HapticType::HeavyImpact, "HeavyImpact"},
    {HapticType::MediumImpact, "MediumImpact"},
    {HapticType::SoftImpact, "SoftImpact"},
    {HapticType::LightImpact, "LightImpact"},
    {HapticType::Success, "Success"},
    {HapticType::Failure, "Failure"},
    {HapticType::Selection, "Selection"},
    {HapticType::Warning, "Warning"},
    {HapticType::RigidImpact, "RigidImpact"},
}};

// The scene's haptics service at the moment of the tap; the app registers it.
void WithHaptics(const engine::Scene& scene, const std::function<void(engine::Haptics&)>& use) {
    if (auto* haptics = scene.GetService<engine::Haptics>()) {
        use(*haptics);
        return;
    }
    engine::Log::Warning("TestVibrationButtons: no haptics service is registered");
}

}  // namespace

void TestVibrationButtons::Awake() {
    // Checked before the first Instantiate, so a missing template leaves no half-built column
    // behind.
    if (!ButtonPrefab) {
        throw MissingPartError("TestVibrationButtons.ButtonPrefab is not set");
    }
    engine::Scene& scene = GetScene();
    const auto add = [&](const std::string& caption, std::function<void(engine::Haptics&)> use) {
        engine::SceneObject& object = scene.Instantiate(*ButtonPrefab, GetTransform());
        if (auto* label = object.GetComponentInChildren<engine::Label>(true)) {
            label->SetText(caption);
        }
        // The handler tests this reference before it asks for the scene, so a tap that finds it
        // empty does nothing.
        const engine::Ref<engine::SceneObject> self(&Object());
        RequiredComponent<engine::Button>(object).Click.Subscribe([self, use = std::move(use)] {
            if (self) {
                WithHaptics(self->GetScene(), use);
            }
        });
    };
    // Captured by name: capturing a structured binding is C++20 that not every compiler has.
    for (const auto& haptic : kHaptics) {
        // The caption joins the prefix and the table's text: the Success entry gives "Haptic
        // Success".
        add(std::string("Haptic ") + haptic.second,
            [type = haptic.first](engine::Haptics& haptics) { haptics.Haptic(type); });
    }
    add("Vibrate", [](engine::Haptics& haptics) { haptics.Vibrate(); });
}

}  // namespace game
