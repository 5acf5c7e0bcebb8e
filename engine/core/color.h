#pragma once
// RGBA colours on 0..1 channels (sRGB), the HSV conversion the theme colours need and the
// contrast between two colours as legibility guidelines measure it.

namespace engine {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    friend bool operator==(const Color&, const Color&) = default;
};

Color Lerp(const Color& from, const Color& to, float t);

struct Hsv {
    float h = 0.0f;
    float s = 0.0f;
    float v = 0.0f;
};

// Hue, saturation and value each in 0..1; a grey colour has hue 0 and saturation 0.
Hsv RgbToHsv(const Color& color);
// The hue wraps around the colour circle, so -0.05 is 0.95 and 1.02 is 0.02. Alpha is 1.
Color HsvToRgb(const Hsv& hsv);

// WCAG 2's relative luminance of the colour's red, green and blue: 0 black, 1 white.
float RelativeLuminance(const Color& color);
// WCAG 2's contrast ratio, from 1 (the same luminance) to 21 (black and white); alpha ignored.
float ContrastRatio(const Color& a, const Color& b);
// `over` drawn with its own alpha on an opaque `under`.
Color Composite(const Color& under, const Color& over);

}  // namespace engine
