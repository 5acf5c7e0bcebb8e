#pragma once
// Builds the themed models (ball, shield, cart with its net, scenery, brake line, trajectory)
// and the part previews from the descriptions of the themes file.

#include <map>

#include "game/content/part_previews.h"
#include "game/records/themes_library.h"
#include "game/themes/theme_part_factory.h"

namespace game {

class ThemeModelFactory : public ThemePartFactory {
public:
    engine::PrefabPtr Ball(const engine::JsonFields& description) override;
    engine::PrefabPtr Cart(const engine::JsonFields& description) override;
    engine::PrefabPtr Shield(const engine::JsonFields& description) override;
    engine::PrefabPtr Background(const engine::JsonFields& description) override;
    engine::PrefabPtr BrakeLine(const engine::JsonFields& description) override;
    engine::PrefabPtr Trajectory(const engine::JsonFields& description) override;
    // Blank until ColorPreviews knows which theme part it shows.
    engine::TexturePtr Preview(const engine::JsonFields& description) override;

    // Has every preview of the library painted, when it is first drawn, in the colours of the
    // part it stands for; a preview description carries only its icon, the colours live in the
    // parts.
    void ColorPreviews(const ThemesLibrary& library) const;

private:
    engine::PrefabPtr Remember(engine::PrefabPtr prefab, const PreviewColors& colors);
    PreviewColors ColorsOf(const engine::PrefabPtr& prefab) const;
    void Repaint(const engine::TexturePtr& preview, const PreviewColors& colors) const;

    std::map<engine::PrefabPtr, PreviewColors> _partColors;
    std::map<engine::TexturePtr, PreviewIcon> _previewIcons;
};

}  // namespace game
