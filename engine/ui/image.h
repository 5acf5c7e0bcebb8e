#pragma once
// A rectangle of solid colour or of a picture, optionally with rounded corners; with
// PreserveAspect a picture keeps its proportions, centred in the rectangle.

#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace engine {

class Image final : public Graphic {
public:
    TexturePtr Picture;  // null draws plain colour
    bool PreserveAspect = false;
    float CornerRadius = 0.0f;  // layout units

    void AddLook(UiSnapshot& snapshot, const Font* regular, const Font* bold) const override;
    void Paint(UiPainter& painter, const UiRect& rect,
               const std::optional<engine::Color>& colorOverride) override;

private:
    UiRect PictureRect(const UiRect& rect) const;

    std::vector<Vector2> _outline;
};

}  // namespace engine
