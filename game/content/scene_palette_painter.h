#pragma once
// Keeps the screens' authored colours in step with the theme and the dark mode: every
// graphic drawn in the palette's text, muted, accent, panel or plate colour, the captions on
// accent pills, and the dims behind windows, follow the stored Background and Accent themes
// and the flashlight flag. It
// repaints only when one of them changes. What theme application recolours itself (and the
// reward track, whose borders it sets one by one) is left to it.

#include <vector>

#include "engine/core/color.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/graphic.h"
#include "game/content/scene_toggle_look.h"
#include "game/content/scene_ui_builder.h"
#include "game/records/themes_library.h"

namespace game {

class ScenePalettePainter : public engine::Component {
public:
    // Sorts every graphic under the painter's object by the authored colour it has now.
    void Collect(const UiPalette& authored, const ThemesLibrary& themes);

protected:
    void LateUpdate() override;

private:
    enum class Role { Text, Accent, OnAccent, Panel, Plate, Dim };
    struct Painted {
        engine::Ref<engine::Graphic> Graphic;
        ScenePalettePainter::Role Kind;
    };
    struct ToggleColors {
        engine::Ref<SceneToggleLook> Look;
        Role On;
        Role Off;
        float OffAlpha;
    };
    struct Key {
        int Background = -1;
        int Accent = -1;
        bool Dark = false;
        bool operator==(const Key&) const = default;
    };

    engine::Color ColorOf(Role role, float alpha) const;
    void Repaint();

    const ThemesLibrary* _themes = nullptr;
    std::vector<Painted> _painted;
    std::vector<ToggleColors> _toggles;
    Key _shown;
    ThemeColors _colors;
};

}  // namespace game
