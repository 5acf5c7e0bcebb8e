/*
 * Draws the interface's white pictures, whose shape lies in the alpha so that a graphic's colour
 * can tint them. Soft effects are computed per pixel from uv, while icons are built from
 * overlapping rounded boxes, rings and strokes in pixel coordinates with y running down.
 * Overlapping parts share one opaque white, so no joint shows between them. Painting is left until
 * a texture is first drawn.
 */
#include "game/content/scene_textures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <utility>

#include "game/content/pixel_canvas.h"

namespace game {
namespace {

using engine::Color;
using engine::Vector2;

constexpr int kIconSize = 128;

float Box(Vector2 pixel, Vector2 center, Vector2 half, float radius) {
    return PixelCanvas::RoundedRect(pixel, center, half, radius);
}

// A 128 x 128 icon painted when first drawn.
engine::TexturePtr Icon(std::string name, std::function<void(PixelCanvas& canvas)> paint) {
    return PixelCanvas::Painted(kIconSize, kIconSize, std::move(name), std::move(paint));
}

}  // namespace

engine::TexturePtr SceneTextures::Vignette() {
    return PixelCanvas::Painted(256, 256, "vignette", [](PixelCanvas& canvas) {
        canvas.Fill([](Vector2 uv) {
            // The middle is clear up to a scaled distance of 0.45, and squaring eases the rise.
            // The middle of a side edge gets about 0.15 alpha, the middle of the top about 0.4
            // because y is stretched by 1.2, and the corners reach 1.
            const float distance = glm::length((uv - Vector2(0.5f)) * Vector2(1.0f, 1.2f)) / 0.75f;
            const float edge = std::clamp((distance - 0.45f) / 0.55f, 0.0f, 1.0f);
            return Color::White().WithAlpha(edge * edge);
        });
    });
}

engine::TexturePtr SceneTextures::Finger() {
    return PixelCanvas::Painted(128, 192, "finger", [](PixelCanvas& canvas) {
        const Color white = Color::White();
        // The finger spans y 4 to 96 and the hand starts at 88; this overlap, like the one with
        // the cuff below, keeps the parts joined.
        canvas.Paint([](Vector2 p) { return Box(p, {64, 50}, {17, 46}, 17); }, white, 1.5f);
        canvas.Paint([](Vector2 p) { return Box(p, {70, 128}, {44, 40}, 26); }, white, 1.5f);
        canvas.Paint([](Vector2 p) { return Box(p, {70, 175}, {34, 16}, 8); }, white, 1.5f);
    });
}

engine::TexturePtr SceneTextures::StretchLines() {
    return PixelCanvas::Painted(128, 256, "stretch lines", [](PixelCanvas& canvas) {
        for (const float x : {30.0f, 64.0f, 98.0f}) {
            canvas.Paint(
                [x](Vector2 p) {
                    return Box(p, {x, 128}, {5, 124}, 5);
                },
                [](Vector2 p) { return Color::White().WithAlpha(1.0f - p.y / 256.0f); });
        }
    });
}

engine::TexturePtr SceneTextures::Rays() {
    return PixelCanvas::Painted(256, 256, "rays", [](PixelCanvas& canvas) {
        constexpr int kRays = 12;
        canvas.Fill([](Vector2 uv) {
            const Vector2 d = uv - Vector2(0.5f);
            // One full turn is 12 units, so each whole number is the middle of a ray. The jump of
            // atan2 from pi to -pi goes from 6 to -6, both whole numbers, so no seam appears
            // there.
            const float angle = std::atan2(d.y, d.x) * kRays / (2.0f * std::numbers::pi_v<float>);
            // A ray covers 0.44 of its 30 degree share, about 13 degrees.
            const float wedge = std::abs(angle - std::round(angle)) < 0.22f ? 1.0f : 0.0f;
            // Reaches zero at half the picture's width, so no ray is cut off by the border.
            const float fade = std::clamp(1.0f - glm::length(d) / 0.5f, 0.0f, 1.0f);
            return Color::White().WithAlpha(wedge * fade);
        });
    });
}

engine::TexturePtr SceneTextures::Bag() {
    return Icon("bag", [](PixelCanvas& canvas) {
        const Color white = Color::White();
        canvas.Paint(
            [](Vector2 p) {
                // The abs turns the disc into a ring with radii 16 to 28, the bag's handle.
                return std::abs(PixelCanvas::Circle(p, {64, 44}, 22)) - 6.0f;
            },
            white, 1.5f);
        // The body begins at y 48 and hides the ring's lower half, leaving an arch above it.
        canvas.Paint([](Vector2 p) { return Box(p, {64, 82}, {42, 34}, 10); }, white, 1.5f);
    });
}

engine::TexturePtr SceneTextures::Podium() {
    return Icon("podium", [](PixelCanvas& canvas) {
        const Color white = Color::White();
        // The three steps share a bottom at y 116 and differ in height: their tops are at 28, 64
        // and 80. Changing a half height means moving the centre by the same amount.
        canvas.Paint([](Vector2 p) { return Box(p, {64, 72}, {16, 44}, 4); }, white, 1.5f);
        canvas.Paint([](Vector2 p) { return Box(p, {28, 90}, {15, 26}, 4); }, white, 1.5f);
        canvas.Paint([](Vector2 p) { return Box(p, {100, 98}, {15, 18}, 4); }, white, 1.5f);
    });
}

engine::TexturePtr SceneTextures::BackArrow() {
    return Icon("back arrow", [](PixelCanvas& canvas) {
        // Two strokes meeting at the tip, as capsules of half-width 9.
        const auto stroke = [](Vector2 p, Vector2 a, Vector2 b) {
            const Vector2 ab = b - a;
            // Clamping to the segment gives round ends, so the two strokes meet in a smooth tip at
            // (44, 64).
            const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
            return glm::length(p - (a + ab * t)) - 9.0f;
        };
        canvas.Paint(
            [&](Vector2 p) {
                return stroke(p, {44, 64}, {80, 28});
            },
            Color::White(), 1.5f);
        canvas.Paint(
            [&](Vector2 p) {
                return stroke(p, {44, 64}, {80, 100});
            },
            Color::White(), 1.5f);
    });
}

}  // namespace game
