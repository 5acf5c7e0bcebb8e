/*
 * Computes the pixels of the ball patterns, the net and the cross from geometry instead of image
 * files. The ball patterns turn each texel's uv into a direction on the unit sphere and colour by
 * that direction, so seams and spots keep their shape where the uv grid narrows towards the poles.
 * The net works in cell units and the cross in pixels. Each painter captures its inputs by value,
 * as it runs later than the call that made the texture.
 */
#include "game/content/procedural_textures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/content/pixel_canvas.h"

namespace game::procedural_textures {

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

constexpr int kBallWidth = 128;
constexpr int kBallHeight = 64;
constexpr int kNetCellPixels = 16;
constexpr int kSpotCount = 14;
// Half a net strand's width, in cells.
constexpr float kNetStrand = 0.1f;

// The surface direction Meshes::Sphere puts at a uv.
Vector3 SphereDirection(Vector2 uv) {
    // uv.y runs from pole to pole: 0 gives y = -1, 0.5 the equator and 1 gives y = 1. It must stay
    // in step with the sphere mesh, or the patterns shift on the ball.
    const float theta = uv.y * std::numbers::pi_v<float>;
    const float phi = uv.x * 2.0f * std::numbers::pi_v<float>;
    return {std::sin(theta) * std::cos(phi), -std::cos(theta), std::sin(theta) * std::sin(phi)};
}

// 1 inside a band of halfWidth around distance 0, fading over one texel or so.
float Band(float distance, float halfWidth, float soft) {
    // The value is 0.5 at exactly halfWidth, and soft is the full width of the fade: Band(0.035,
    // 0.035, 0.03) is 0.5, while distance 0.05 gives 0.
    return std::clamp((halfWidth - std::abs(distance)) / soft + 0.5f, 0.0f, 1.0f);
}

float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 along = b - a;
    // The clamp keeps the nearest point between a and b, which rounds the stroke's ends. The
    // points must differ, since the squared length is the divisor.
    const float t = std::clamp(glm::dot(p - a, along) / glm::dot(along, along), 0.0f, 1.0f);
    return glm::length(p - a - along * t);
}

}  // namespace

engine::TexturePtr Stripes(const Color& ball) {
    return PixelCanvas::Painted(
        kBallWidth, kBallHeight, "ball_stripes", [ball](PixelCanvas& canvas) {
            const Color seam = Lerp(Color::Black(), ball, 0.3f);
            canvas.Fill([&](Vector2 uv) {
                const Vector3 n = SphereDirection(uv);
                // A component near zero marks a great circle, so the three axes give three seams
                // at right angles. Taking the maximum keeps crossings from growing darker than one
                // seam.
                const float onSeam = std::max(
                    {Band(n.x, 0.035f, 0.03f), Band(n.y, 0.035f, 0.03f), Band(n.z, 0.035f, 0.03f)});
                return Lerp(ball, seam, onSeam);
            });
        });
}

engine::TexturePtr Dots(const Color& ball) {
    return PixelCanvas::Painted(kBallWidth, kBallHeight, "ball_dots", [ball](PixelCanvas& canvas) {
        const Color spot = Lerp(ball, Color::White(), 0.75f);
        // A Fibonacci lattice spreads the spots evenly, poles included.
        std::vector<Vector3> spots;
        const float golden = std::numbers::pi_v<float> * (3.0f - std::sqrt(5.0f));
        for (int i = 0; i < kSpotCount; ++i) {
            // The half step keeps the spots off the exact poles: with 14 spots, y runs from about
            // 0.929 down to -0.929, so radius stays above zero.
            const float y = 1.0f - 2.0f * (static_cast<float>(i) + 0.5f) / kSpotCount;
            const float radius = std::sqrt(1.0f - y * y);
            const float angle = golden * static_cast<float>(i);
            spots.emplace_back(radius * std::cos(angle), y, radius * std::sin(angle));
        }
        canvas.Fill([&](Vector2 uv) {
            const Vector3 n = SphereDirection(uv);
            // Starts above 2, the greatest distance between two points on the unit sphere.
            float nearest = 4.0f;
            for (const Vector3& centre : spots) {
                nearest = std::min(nearest, glm::length(n - centre));
            }
            // Distances are straight chords, not arcs: a spot is full up to 0.28 and gone at 0.32.
            return Lerp(ball, spot, std::clamp((0.3f - nearest) / 0.04f + 0.5f, 0.0f, 1.0f));
        });
    });
}

engine::TexturePtr Net(int segments, int rings) {
    // One row lies between two neighbouring rings; the minimum of 1 keeps the canvas height above
    // zero.
    const int rows = std::max(rings - 1, 1);
    // A cell is 16 pixels wide and 32 high.
    return PixelCanvas::Painted(segments * kNetCellPixels, rows * kNetCellPixels * 2, "net",
                                [segments, rows](PixelCanvas& canvas) {
                                    canvas.Fill([&](Vector2 uv) {
                                        const float cu = uv.x * static_cast<float>(segments);
                                        const float cv = uv.y * static_cast<float>(rows);
                                        // Strands lie where cu + cv or cu - cv is a whole number.
                                        // Dividing by the square root of 2 turns the offset into a
                                        // perpendicular distance, so an offset of 0.5 is about
                                        // 0.354 cells.
                                        const auto diagonal = [](float a) {
                                            return std::abs(a - std::round(a)) / std::sqrt(2.0f);
                                        };
                                        // Strands thick enough to keep the net's colour when
                                        // the texture is seen small.
                                        const float line =
                                            std::max(Band(diagonal(cu + cv), kNetStrand, 0.04f),
                                                     Band(diagonal(cu - cv), kNetStrand, 0.04f));
                                        // A solid border along the uv.y = 0 edge alone: full up to
                                        // 0.09 of a row, gone at 0.15.
                                        const float rim = Band(cv, 0.12f, 0.06f);
                                        return Color::White().WithAlpha(std::max(line, rim));
                                    });
                                });
}

engine::TexturePtr Cross() {
    constexpr int kSize = 64;
    return PixelCanvas::Painted(kSize, kSize, "cross", [](PixelCanvas& canvas) {
        const Vector2 a{14.0f, 14.0f};
        const Vector2 b{50.0f, 50.0f};
        const Vector2 c{50.0f, 14.0f};
        const Vector2 d{14.0f, 50.0f};
        canvas.Paint(
            [&](Vector2 p) {
                // The min joins both strokes into one shape, so their crossing is blended once;
                // subtracting 6 makes each stroke 12 pixels wide.
                return std::min(DistanceToSegment(p, a, b), DistanceToSegment(p, c, d)) - 6.0f;
            },
            Color::White());
    });
}

}  // namespace game::procedural_textures
