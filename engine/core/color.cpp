/*
 * Blends colours, converts them between RGB and HSV, and measures contrast, all in functions
 * without state. Channels are not clamped, so input outside 0..1 carries through. HSV has no
 * alpha, so a round trip through it loses the colour's own.
 */
#include "engine/core/color.h"

#include <algorithm>
#include <cmath>

namespace engine {

Color Lerp(const Color& from, const Color& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

Hsv RgbToHsv(const Color& color) {
    const float max = std::max({color.r, color.g, color.b});
    const float min = std::min({color.r, color.g, color.b});
    const float delta = max - min;
    Hsv hsv{0.0f, 0.0f, max};
    // Black and greys leave here, which keeps zero out of both divisors below.
    if (max <= 0.0f || delta <= 0.0f) {
        return hsv;
    }
    hsv.s = delta / max;
    float hue = 0.0f;
    if (max == color.r) {
        hue = (color.g - color.b) / delta;
    } else if (max == color.g) {
        hue = 2.0f + (color.b - color.r) / delta;
    } else {
        hue = 4.0f + (color.r - color.g) / delta;
    }
    hue /= 6.0f;
    // Red with more blue than green comes out negative: (1, 0, 0.5) gives -0.5 / 6 = -0.083,
    // wrapped to 0.917.
    hsv.h = hue < 0.0f ? hue + 1.0f : hue;
    return hsv;
}

Color HsvToRgb(const Hsv& hsv) {
    const float hue = hsv.h - std::floor(hsv.h);
    const float sector = hue * 6.0f;
    // A tiny negative hue can round up to exactly 1 above, giving sector 6; the modulo takes it
    // back to 0, red.
    const int index = static_cast<int>(std::floor(sector)) % 6;
    const float fraction = sector - std::floor(sector);
    const float p = hsv.v * (1.0f - hsv.s);
    const float q = hsv.v * (1.0f - hsv.s * fraction);
    const float t = hsv.v * (1.0f - hsv.s * (1.0f - fraction));
    switch (index) {
        case 0:
            return {hsv.v, t, p, 1.0f};
        case 1:
            return {q, hsv.v, p, 1.0f};
        case 2:
            return {p, hsv.v, t, 1.0f};
        case 3:
            return {p, q, hsv.v, 1.0f};
        case 4:
            return {t, p, hsv.v, 1.0f};
        default:
            return {hsv.v, p, q, 1.0f};
    }
}

namespace {

float Linear(float channel) {
    return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

}  // namespace

float RelativeLuminance(const Color& color) {
    return 0.2126f * Linear(color.r) + 0.7152f * Linear(color.g) + 0.0722f * Linear(color.b);
}

float ContrastRatio(const Color& a, const Color& b) {
    const float la = RelativeLuminance(a);
    const float lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Color Composite(const Color& under, const Color& over) {
    // Lerp blends the alphas too, so the result is set back to opaque.
    return Lerp(under, over, over.a).WithAlpha(1.0f);
}

}  // namespace engine
