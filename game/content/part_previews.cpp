/*
 * Paints small square icons of theme parts in code and returns their RGBA bytes. PaintPreview
 * makes a canvas, and one painter for each kind of icon lays shapes on it from back to front, so
 * later paint covers earlier. A shape is a function giving a pixel's signed distance to an edge,
 * negative inside. Shapes are combined by arithmetic: min joins two, max keeps their overlap, a
 * minus sign turns one inside out, and adding a number shrinks it. Coordinates are pixels with y
 * growing downwards.
 */
#include "game/content/part_previews.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "game/content/pixel_canvas.h"

namespace game {

namespace {

using engine::Color;
using engine::Vector2;

// Only the centre and the starting values of the distance searches follow kPreviewSize. Radii and
// offsets below are plain pixel numbers, so another preview size means adjusting them too.
constexpr float kSize = static_cast<float>(kPreviewSize);
const Vector2 kCenter{kSize / 2.0f, kSize / 2.0f};
// A soft drop shadow keeps light icons readable on light reward-track items.
const Color kShadow{0.0f, 0.0f, 0.0f, 0.28f};
// Positive y is down, so the shadow falls below the shape.
const Vector2 kShadowOffset{0.0f, 2.5f};

// Scales the colour channels and keeps alpha: factor 1 changes nothing and 0 gives black.
Color Shade(const Color& color, float factor) {
    return {color.r * factor, color.g * factor, color.b * factor, color.a};
}

// White is given the colour's own alpha, so mixing changes the lightness but not the opacity.
Color Tint(const Color& color, float towardsWhite) {
    return Lerp(color, Color::White().WithAlpha(color.a), towardsWhite);
}

// Every picture sits on a light plate; its edge is drawn dark enough to stand out from one.
constexpr float kOutlineLuminance = 0.15f;
constexpr float kOutlineWidth = 2.0f;

// The colour darkened, keeping its hue, until its luminance is at most kOutlineLuminance.
Color Outline(const Color& color) {
    if (engine::RelativeLuminance(color) <= kOutlineLuminance) {
        return color;
    }
    // Binary search for the brightest factor that still passes. Black always passes and the full
    // colour has just failed, so low stays on the passing side and high on the failing one. If 0.5
    // is too bright, high becomes 0.5 and 0.25 is tried next.
    float low = 0.0f;
    float high = 1.0f;
    for (int step = 0; step < 16; ++step) {
        const float middle = (low + high) / 2.0f;
        (engine::RelativeLuminance(Shade(color, middle)) <= kOutlineLuminance ? low : high) =
            middle;
    }
    // Returns low and not the last middle, because only low is known to meet the limit. After 16
    // halvings it is within 1/65536 of the exact factor.
    return Shade(color, low);
}

// The shape over a soft drop shadow, in the colour inside a thin edge of its outline colour.
void WithShadow(PixelCanvas& canvas, const PixelCanvas::Shape& shape, const Color& color) {
    // Subtracting the offset from the pixel moves the shape by plus the offset: the pixel 2.5
    // below the centre asks for the value at the centre.
    canvas.Paint([&](Vector2 p) { return shape(p - kShadowOffset); }, kShadow, 4.0f);
    canvas.Paint(shape, Outline(color));
    // Adding the width shrinks the fill. A pixel 1 inside gives -1 + 2 = 1 and keeps the outline
    // colour, while one 3 inside gives -3 + 2 = -1 and is filled.
    canvas.Paint([&](Vector2 p) { return shape(p) + kOutlineWidth; }, color);
}

// Kind 0 draws basketball seams and kind 1 draws spots; other kinds stay plain. The highlight is
// painted last, so it lies over the pattern.
void PaintBall(PixelCanvas& canvas, const PreviewColors& colors) {
    const float radius = 36.0f;
    WithShadow(
        canvas, [&](Vector2 p) { return PixelCanvas::Circle(p, kCenter, radius); },
        Shade(colors.Primary, 0.7f));
    // 3 pixels smaller than the disc beneath, which leaves a darker rim around the ball.
    canvas.Paint([&](Vector2 p) { return PixelCanvas::Circle(p, kCenter, radius - 3.0f); },
                 colors.Primary);
    const Color seam = Shade(colors.Primary, 0.35f);
    const float inside = radius - 3.0f;
    if (colors.Kind == 0) {
        // The seams of a basketball: a cross and two side curves.
        canvas.Paint(
            [&](Vector2 p) {
                const Vector2 d = p - kCenter;
                // The distance to the nearer of the two axes, less 1.6, gives both lines of the
                // cross a width of 3.2 pixels.
                const float cross = std::min(std::abs(d.x), std::abs(d.y)) - 1.6f;
                // Part of a large circle centred outside the ball: centre at -33 * 1.35 = -44.55
                // and radius 33 * 0.95 = 31.35, so the seam crosses the middle line at x -13.2.
                // The next one mirrors it at 13.2.
                const float curve =
                    std::abs(glm::length(d - Vector2(-inside * 1.35f, 0.0f)) - inside * 0.95f) -
                    1.6f;
                const float mirrored =
                    std::abs(glm::length(d - Vector2(inside * 1.35f, 0.0f)) - inside * 0.95f) -
                    1.6f;
                // Joins the three seams, then cuts them off at the ball's inner disc, as the lines
                // and circles would otherwise run on past it.
                return std::max(std::min({cross, curve, mirrored}),
                                PixelCanvas::Circle(p, kCenter, inside));
            },
            seam);
    } else if (colors.Kind == 1) {
        const Color spot = Tint(colors.Primary, 0.75f);
        // The farthest spot centre is about 22 pixels out, and 22 + 6 = 28 stays within the inner
        // radius of 33, so no clipping is needed.
        for (const Vector2 offset : {Vector2(-13, -10), Vector2(12, -12), Vector2(0, 6),
                                     Vector2(-15, 16), Vector2(15, 15)}) {
            canvas.Paint([&](Vector2 p) { return PixelCanvas::Circle(p, kCenter + offset, 6.0f); },
                         spot);
        }
    }
    canvas.Paint(
        [&](Vector2 p) { return PixelCanvas::Circle(p, kCenter - Vector2(11.0f), radius * 0.35f); },
        Tint(colors.Primary, 0.5f).WithAlpha(0.7f), 10.0f);
}

void PaintRing(PixelCanvas& canvas, const PreviewColors& colors) {
    // Raised 14 pixels to make room for the net, which hangs 44 below the rim and so ends 30 below
    // the centre.
    const Vector2 rim = kCenter - Vector2(0.0f, 14.0f);
    // The net: a tapered basket of strands below the rim, painted in one pass.
    canvas.Paint(
        [&](Vector2 p) {
            float nearest = kSize;
            // Seven strands run from a span of 64 pixels at the rim to one of 34 at the bottom.
            // The leftmost goes from x -32 to -17, so its direction is (15, 44).
            for (int i = 0; i <= 6; ++i) {
                const float t = static_cast<float>(i) / 6.0f;
                const Vector2 top = rim + Vector2((t - 0.5f) * 64.0f, 0.0f);
                const Vector2 along = Vector2((t - 0.5f) * 34.0f, 44.0f) - (top - rim);
                // How far along the strand the closest point lies, held between 0 and 1 so that
                // the strand ends at its tips instead of continuing as an endless line.
                const float h =
                    std::clamp(glm::dot(p - top, along) / glm::dot(along, along), 0.0f, 1.0f);
                nearest = std::min(nearest, glm::length(p - top - along * h));
            }
            return nearest - 1.6f;
        },
        colors.Secondary);
    // Exact on the edge and right in sign, but only approximate as a distance. With radii 36 and
    // 13, a point 18 pixels beyond the right end gives (1.5 - 1) * 13 = 6.5.
    const auto ellipse = [&](Vector2 p, float rx, float ry) {
        const Vector2 d = (p - rim) / Vector2(rx, ry);
        return (glm::length(d) - 1.0f) * std::min(rx, ry);
    };
    // Inside the outer ellipse and outside the inner one, a band 8 pixels wide at the sides and 6
    // at top and bottom. Painted after the net, so the rim covers the strands' upper ends.
    WithShadow(
        canvas,
        [&](Vector2 p) { return std::max(ellipse(p, 36.0f, 13.0f), -ellipse(p, 28.0f, 7.0f)); },
        colors.Primary);
}

void PaintShield(PixelCanvas& canvas, const PreviewColors& colors) {
    const Vector2 half{40.0f, 28.0f};
    WithShadow(
        canvas, [&](Vector2 p) { return PixelCanvas::RoundedRect(p, kCenter, half, 9.0f); },
        colors.Secondary);
    // Inset by 5 pixels on each side, which leaves a border of the secondary colour inside the
    // outline.
    canvas.Paint(
        [&](Vector2 p) { return PixelCanvas::RoundedRect(p, kCenter, half - Vector2(5.0f), 5.0f); },
        colors.Primary);
    // The target square above the rim, as on a real backboard.
    const Vector2 target = kCenter + Vector2(0.0f, 6.0f);
    canvas.Paint(
        [&](Vector2 p) {
            const float outer = PixelCanvas::RoundedRect(p, target, Vector2(15.0f, 11.0f), 2.0f);
            // Keeps only a 3.5 pixel band inside the rectangle's edge. A pixel 2 deep gives
            // max(-2, -1.5) = -1.5 and is painted; one 5 deep gives max(-5, 1.5) = 1.5 and is not.
            return std::max(outer, -(outer + 3.5f));
        },
        colors.Secondary);
}

void PaintBackground(PixelCanvas& canvas, const PreviewColors& colors) {
    const Vector2 half{40.0f, 30.0f};
    const auto frame = [&](Vector2 p) { return PixelCanvas::RoundedRect(p, kCenter, half, 10.0f); };
    WithShadow(canvas, frame, Shade(colors.Secondary, 0.6f));
    // Inside the frame's border, the scenery over the sky: two rows of hills, a few stars, a
    // grid, or the plain sky.
    const auto landscape = [&](Vector2 p) {
        // Chooses a colour for each pixel: kind 1 is stars, 2 a grid, 3 plain sky, and any other
        // value falls through to the hills.
        switch (colors.Kind) {
            case 1: {
                static constexpr std::array<Vector2, 7> kStars{
                    {{24, 30}, {40, 44}, {58, 26}, {70, 52}, {32, 60}, {50, 68}, {66, 38}}};
                for (const Vector2 star : kStars) {
                    if (glm::length(p - star) < 2.2f) {
                        return Lerp(colors.Secondary, Color::White(), 0.85f);
                    }
                }
                return colors.Primary;
            }
            case 2: {
                const bool onLine =
                    std::fmod(p.x + 2.0f, 12.0f) < 1.6f || std::fmod(p.y + 2.0f, 12.0f) < 1.6f;
                return onLine ? colors.Secondary : colors.Primary;
            }
            case 3:
                return colors.Primary;
            default:
                break;
        }
        const float far = 52.0f + 6.0f * std::sin(p.x * 0.09f + 1.0f);
        const float near = 62.0f + 7.0f * std::sin(p.x * 0.07f + 3.5f);
        // The near hills are tested first because the two waves can overlap: near rises to y 55
        // while far can dip to 58. The nearer row then covers the farther one.
        if (p.y > near) {
            return Shade(colors.Secondary, 0.82f);
        }
        return p.y > far ? colors.Secondary : colors.Primary;
    };
    // The scenery starts 3 pixels inside the frame, so the outline and a thin line of the frame's
    // colour remain visible.
    canvas.Paint([&](Vector2 p) { return frame(p) + 3.0f; }, landscape);
}

void PaintTrajectory(PixelCanvas& canvas, const PreviewColors& colors) {
    const Vector2 start{16.0f, 76.0f};
    WithShadow(
        canvas, [&](Vector2 p) { return PixelCanvas::Circle(p, start, 12.0f); }, colors.Secondary);
    // The path of the throw, from the ball at (16, 76) for t 0, up to a peak of about y 38 near t
    // 0.63, and down to (82, 51) for t 1.
    const auto along = [](float t) {
        return Vector2{16.0f + 66.0f * t, 76.0f - 120.0f * t + 95.0f * t * t};
    };
    if (colors.Kind == 1) {
        // A drawn line: the distance to the arc, sampled finely enough to look smooth.
        WithShadow(
            canvas,
            [&](Vector2 p) {
                float nearest = kSize;
                // Starts at t 0.05, about (19, 70), which is still inside the ball of radius 12,
                // so line and ball meet without a gap.
                for (int i = 2; i <= 40; ++i) {
                    nearest =
                        std::min(nearest, glm::length(p - along(static_cast<float>(i) / 40.0f)));
                }
                return nearest - 3.0f;
            },
            colors.Primary);
        return;
    }
    // Starts at 1 because t 0 is the ball itself. The dots shrink from a radius of about 7.1 to 5
    // along the way.
    for (int i = 1; i <= 6; ++i) {
        const float t = static_cast<float>(i) / 6.0f;
        // The same curve as in along above; a change to one has to be made in the other.
        const Vector2 dot{16.0f + 66.0f * t, 76.0f - 120.0f * t + 95.0f * t * t};
        const float radius = 7.5f - 2.5f * t;
        WithShadow(
            canvas, [&](Vector2 p) { return PixelCanvas::Circle(p, dot, radius); }, colors.Primary);
    }
}

void PaintAccent(PixelCanvas& canvas, const PreviewColors& colors) {
    WithShadow(
        canvas, [&](Vector2 p) { return PixelCanvas::Circle(p, kCenter, 36.0f); },
        colors.Secondary);
    canvas.Paint([&](Vector2 p) { return PixelCanvas::Circle(p, kCenter, 30.0f); }, colors.Primary);
    canvas.Paint([&](Vector2 p) { return PixelCanvas::Circle(p, kCenter - Vector2(10.0f), 9.0f); },
                 Tint(colors.Primary, 0.6f).WithAlpha(0.6f), 8.0f);
}

}  // namespace

PreviewIcon ReadPreviewIcon(const engine::JsonFields& description) {
    // Names must match exactly, including case. A new icon needs an entry here, a mention in the
    // message below and a case in PaintPreview.
    static constexpr std::array<std::pair<const char*, PreviewIcon>, 6> kNames{{
        {"ball", PreviewIcon::Ball},
        {"ring", PreviewIcon::Ring},
        {"shield", PreviewIcon::Shield},
        {"background", PreviewIcon::Background},
        {"trajectory", PreviewIcon::Trajectory},
        {"accent", PreviewIcon::Accent},
    }};
    const engine::JsonFields field = description.Field("Icon");
    const std::string name = field.String();
    for (const auto& [known, icon] : kNames) {
        if (name == known) {
            return icon;
        }
    }
    // No value is returned after this call, so the function depends on Fail not coming back.
    field.Fail("unknown icon " + engine::Log::Quote(name) +
               "; expected ball, ring, shield, background, trajectory or accent");
}

// Each call paints on a canvas of its own and keeps nothing between calls. An icon value without a
// case would return the canvas unpainted.
std::vector<std::uint8_t> PaintPreview(PreviewIcon icon, const PreviewColors& colors) {
    PixelCanvas canvas(kPreviewSize, kPreviewSize);
    switch (icon) {
        case PreviewIcon::Ball:
            PaintBall(canvas, colors);
            break;
        case PreviewIcon::Ring:
            PaintRing(canvas, colors);
            break;
        case PreviewIcon::Shield:
            PaintShield(canvas, colors);
            break;
        case PreviewIcon::Background:
            PaintBackground(canvas, colors);
            break;
        case PreviewIcon::Trajectory:
            PaintTrajectory(canvas, colors);
            break;
        case PreviewIcon::Accent:
            PaintAccent(canvas, colors);
            break;
    }
    return canvas.Rgba();
}

}  // namespace game
