#pragma once
// Textures generated for the models, each painted when it is first drawn: ball patterns on the
// sphere's uvs, the net's mesh, and the miss-throw cross.

#include "engine/core/color.h"
#include "engine/render/texture.h"

namespace game::procedural_textures {

// A basketball: the ball's colour with three dark seams (128 x 64, on Meshes::Sphere's uvs).
engine::TexturePtr Stripes(const engine::Color& ball);
// The ball's colour with light round spots spread evenly over the sphere.
engine::TexturePtr Dots(const engine::Color& ball);
// White diamond mesh lines on transparent ground, tiled to the net's rings and segments.
engine::TexturePtr Net(int segments, int rings);
// A white rounded X on transparent ground.
engine::TexturePtr Cross();

}  // namespace game::procedural_textures
