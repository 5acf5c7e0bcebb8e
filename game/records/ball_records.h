#pragma once
// Records of balls: their states as tags, the spawn request, and what a ball touched or
// entered during its flight.

#include "engine/ecs/entity.h"
#include "engine/render/particle_system.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace game {

struct BallTag {};
struct NextBallTag {};
struct ReadyForThrowingBallTag {};
struct BallInHandTag {};
struct MenuBallPreviewTag {};

struct SpawnBallRequest {};

// On a SpawnBallRequest entity: the numbers of the current and the next ball of a restored game.
struct SpecifiedBallNumbersComponent {
    int BallNumber = 0;
    int NextBallNumber = 0;
};

// The numbers a spawn takes when none are specified, and those a save writes for balls that are
// not there: the smallest ball, and a next ball drawn at random.
inline constexpr int kDefaultBallNumber = 2;
inline constexpr int kRandomNextBallNumber = -1;

struct BallMeshLink {
    engine::Ref<engine::SceneObject> Mesh;
};

struct BallParticlesLink {
    engine::Ref<engine::ParticleSystem> FireParticles;
    engine::Ref<engine::ParticleSystem> SmokeParticles;
};

struct GoalComponent {
    engine::Entity BasketEntity;
};

struct TouchBasketDeckTag {};
struct TouchBasketRingTag {};

}  // namespace game
