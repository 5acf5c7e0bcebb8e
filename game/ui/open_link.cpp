/*
 * Hands the click on to the scene's UrlOpener, looked up each time so that one registered late is
 * still found.
 */
#include "game/ui/open_link.h"

#include "engine/core/log.h"
#include "engine/platform/url_opener.h"
#include "engine/scene/scene.h"

namespace game {

void OpenLink::OnClick() {
    const auto* opener = GetScene().GetService<engine::UrlOpener>();
    if (opener == nullptr) {
        engine::Log::Warning("OpenLink: no UrlOpener is registered; the address is not opened");
        return;
    }
    opener->OpenUrl(URL);
}

}  // namespace game
