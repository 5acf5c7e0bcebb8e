#pragma once
// The authored data every system reads: the templates, the gameplay tuning and the themes.

#include "engine/scene/prefab.h"
#include "game/records/game_static_data.h"
#include "game/records/themes_library.h"

namespace game {

// Ball and Basket are templates whose root carries a MonoEntity; Cross is a UI image and
// PlusNumber a UI label; the particle templates carry an engine::ParticleSystem at the root.
struct PrefabsLibrary {
    engine::PrefabPtr Basket;
    engine::PrefabPtr Ball;
    engine::PrefabPtr Cross;
    engine::PrefabPtr PlusNumber;
    engine::PrefabPtr FireParticles;
    engine::PrefabPtr SmokeParticles;
};

struct StaticDataProvider {
    game::PrefabsLibrary PrefabsLibrary;
    game::GameStaticData GameStaticData;
    game::ThemesLibrary ThemesLibrary;
};

}  // namespace game
