#pragma once
// The game's sound effects, synthesised at start: a whoosh for the throw, the clang of the
// rim, the thud of the board, the swish of the net, a bell for merges, a falling note for a
// miss, a soft click for buttons and a rising jingle for a reward.

#include "game/services/sound_effects.h"

namespace game {

// The same clips on every call: the noise has its own fixed seed.
SoundBank BuildSoundBank(int sampleRate = 44100);

}  // namespace game
