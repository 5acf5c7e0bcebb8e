#pragma once
// Marks the bound entity with BallTag.

#include "game/links/mono_link.h"
#include "game/records/ball_records.h"

namespace game {

// Spelled with a capital I, the name the game knows it by.
class BallTagMonoLInk : public MonoLink<BallTag> {};

}  // namespace game
