#pragma once
// The about screen: the version and one row per licence of what the game ships; a row opens the
// licence's text in a window that scrolls by drag.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/toggle.h"
#include "game/ui/about_info.h"
#include "game/ui/scrolling_text.h"

namespace game {

class AboutScreen : public engine::Component {
public:
    // A licence text is a few dozen kilobytes; far larger is not shown.
    static constexpr std::uintmax_t kMaxLicenceBytes = 1u << 20;

    // Row i opens Licences[i].
    std::vector<AboutInfo::Licence> Licences;
    std::vector<engine::Ref<engine::Button>> LicenceButtons;
    engine::Ref<engine::Toggle> LicenceWindowToggle;
    engine::Ref<engine::Label> LicenceTitleLabel;
    engine::Ref<ScrollingText> LicenceText;

    void OpenLicence(std::size_t index);

    // A licence file as it reads on screen: the packages' copyright files mark an empty line
    // with " ." and indent with tabs.
    static std::string Readable(std::string_view text);

protected:
    // Wires the rows; set the fields before the screen wakes.
    void Awake() override;
};

}  // namespace game
