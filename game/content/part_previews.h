#pragma once
// The 96 x 96 pictures of theme parts for the shop and the reward track, drawn on the CPU in
// the part's own colours over a transparent ground, each edged dark enough to read on the light
// plates the screens put under them.

#include <cstdint>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/json_fields.h"

namespace game {

enum class PreviewIcon { Ball, Ring, Shield, Background, Trajectory, Accent };

// The two colours an icon is drawn in, e.g. ring and net, or board and border, and the kind
// of the part where parts differ in more than colour.
struct PreviewColors {
    engine::Color Primary = engine::Color::White();
    engine::Color Secondary = engine::Color::White();
    // Ball: 0 stripes, 1 dots, 2 plain. Background: 0 hills, 1 stars, 2 grid, 3 none.
    // Trajectory: 0 dots, 1 line.
    int Kind = 0;
};

inline constexpr int kPreviewSize = 96;

// Reads the description's "Icon"; an unknown name raises DataFileError.
PreviewIcon ReadPreviewIcon(const engine::JsonFields& description);

// kPreviewSize x kPreviewSize RGBA pixels, top row first.
std::vector<std::uint8_t> PaintPreview(PreviewIcon icon, const PreviewColors& colors);

}  // namespace game
