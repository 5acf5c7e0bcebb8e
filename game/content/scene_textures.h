#pragma once
// The few pictures the screens need, painted in white on a transparent ground so that each
// image's colour tints them, each when it is first drawn: vignette, finger, stretch lines,
// reward rays and icons.

#include "engine/render/texture.h"

namespace game {

class SceneTextures {
public:
    SceneTextures() = delete;

    // Clear in the middle, opaque towards the corners.
    static engine::TexturePtr Vignette();
    static engine::TexturePtr Finger();
    // Three vertical strokes that fade out towards their lower end.
    static engine::TexturePtr StretchLines();
    static engine::TexturePtr Rays();
    static engine::TexturePtr Bag();
    static engine::TexturePtr Podium();
    // A chevron pointing left.
    static engine::TexturePtr BackArrow();
};

}  // namespace game
