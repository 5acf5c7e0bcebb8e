/*
 * Draws a picture, or plain colour through the white texture, in the area PictureRect picks: one
 * quad when the corners are square, otherwise a fill of a rounded outline.
 */
#include "engine/ui/image.h"

#include <algorithm>

namespace engine {

UiRect Image::PictureRect(const UiRect& rect) const {
    if (!PreserveAspect || !Picture || Picture->Width() <= 0 || Picture->Height() <= 0 ||
        rect.Size.y <= 0.0f) {
        return rect;
    }
    const float aspect =
        static_cast<float>(Picture->Width()) / static_cast<float>(Picture->Height());
    Vector2 size = rect.Size;
    // A rectangle wider than the picture loses width, otherwise height. A 200 x 100 picture
    // (aspect 2) in a 100 x 100 rectangle becomes 100 x 50, with 25 free above and below.
    if (size.x / size.y > aspect) {
        size.x = size.y * aspect;
    } else {
        size.y = size.x / aspect;
    }
    return {rect.Center() - size * 0.5f, size};
}

void Image::AddLook(UiSnapshot& snapshot, const Font* regular, const Font* bold) const {
    Graphic::AddLook(snapshot, regular, bold);
    snapshot.Add(Picture.get());
    snapshot.Add(PreserveAspect);
    snapshot.Add(CornerRadius);
}

void Image::Paint(UiPainter& painter, const UiRect& rect,
                  const std::optional<engine::Color>& colorOverride) {
    const TexturePtr& texture = Picture ? Picture : Texture::White();
    const engine::Color color = colorOverride.value_or(DrawColor());
    const UiRect area = PictureRect(rect);
    if (CornerRadius <= 0.0f) {
        // Textures store their top row first, so the rectangle's bottom takes v = 1.
        painter.Quad(texture, area, {{0.0f, 1.0f}, {1.0f, -1.0f}}, color);
        return;
    }
    // Eight steps give nine points per corner; _outline keeps its storage between paints.
    RoundedRectOutline(area, CornerRadius, 8, _outline);
    painter.ConvexFill(texture, _outline, area, color);
}

}  // namespace engine
