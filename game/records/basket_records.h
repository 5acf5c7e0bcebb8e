#pragma once
// Records of baskets: the tag, references to the basket's parts and models, its stack, and
// the requests that spawn baskets and look for equal ones.

#include "engine/physics/cloth.h"
#include "engine/physics/collider.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/label.h"

namespace game {

struct BasketTag {};

struct BasketReferencesComponent {
    engine::Ref<engine::Transform> Deck;
    engine::Ref<engine::Transform> Ring;
    engine::Ref<engine::Collider> GoalZone;
    engine::Ref<engine::Label> NumberLabel;
    engine::Ref<engine::Transform> EffectRing;
};

struct BasketMeshesLink {
    engine::Ref<engine::SceneObject> ShieldMesh;
    engine::Ref<engine::SceneObject> CartMesh;
    engine::Ref<engine::Cloth> NetCloth;
};

struct BasketStackIndexComponent {
    int StackIndex = 0;
};

struct CloseStackBasketTag {};

// On the lower basket of a merge in flight: no check opens it and no goal counts on it until
// the merge has landed.
struct MergeTargetTag {};

// How many merges in a row, since the last goal into it, brought the basket to its number.
struct MergeChainComponent {
    int Length = 0;
};

// Number 0 asks for an empty basket.
struct SpawnBasketRequest {
    int StackIndex = 0;
    int Number = 0;
};

struct CheckForSimilarBasketsRequest {};

}  // namespace game
