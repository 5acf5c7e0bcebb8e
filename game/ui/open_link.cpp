/*
 * Finds the Button on its own object and lets its click open URL through the scene's UrlOpener.
 * Awake and Start share SubscribeToButton, which returns at once when the button is already known.
 */
#include "game/ui/open_link.h"

#include "engine/core/log.h"
#include "engine/platform/url_opener.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace game {

void OpenLink::Awake() {
    SubscribeToButton();
}

void OpenLink::Start() {
    SubscribeToButton();
}

void OpenLink::SubscribeToButton() {
    if (!_button.IsNull()) {
        return;
    }
    if (auto* button = Object().GetComponent<engine::Button>()) {
        _button = button;
        _click = button->Click.SubscribeScoped([this] { OnClick(); });
    }
}

void OpenLink::OnClick() {
    const auto* opener = GetScene().GetService<engine::UrlOpener>();
    if (opener == nullptr) {
        engine::Log::Warning("OpenLink: no UrlOpener is registered; the address is not opened");
        return;
    }
    // URL is read at the click, so an address set after subscribing is the one used.
    opener->OpenUrl(URL);
}

}  // namespace game
