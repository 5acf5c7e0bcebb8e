/*
 * Steps a particle system by hand with Simulate and checks how many particles live and how they
 * move, shrink and fade. The fixture's rate of 10 per second and lifetime of 5 s make the counts
 * easy to predict, and single tests override what they need. No frame is drawn; the sprite test
 * reads the generated texture's pixels directly.
 */
#include "engine/render/particle_system.h"

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

class ParticleSystemTest : public testing::Test {
protected:
    ParticleSystemTest() : _particles(_scene.CreateObject("Smoke").AddComponent<ParticleSystem>()) {
        _particles.EmissionRate = 10.0f;
        _particles.Lifetime = 5.0f;
    }

    void Run(float seconds, float step = 0.05f) {
        // Adding 0.05 repeatedly drifts a little from the exact sum. The small margin stops that
        // drift from causing one step too many, so Run(1.0f) makes 20 steps.
        for (float t = 0.0f; t < seconds - 1e-4f; t += step) {
            _particles.Simulate(step);
        }
    }

    Scene _scene;
    // A reference into the scene, which must therefore be declared first and outlive it.
    ParticleSystem& _particles;
};

TEST_F(ParticleSystemTest, PlaysOnAwakeAndEmitsAtTheRate) {
    EXPECT_TRUE(_particles.IsPlaying());
    Run(1.0f);
    EXPECT_EQ(_particles.Particles().size(), 10u);
    Run(1.5f);
    // 2.5 s in all at 10 per second; the oldest particle is still under its 5 s lifetime, so none
    // has been lost.
    EXPECT_EQ(_particles.Particles().size(), 25u);
}

TEST_F(ParticleSystemTest, ParticlesDieAfterTheirLifetime) {
    _particles.Lifetime = 0.5f;
    Run(3.0f);
    // Rate times lifetime, 10 * 0.5, with one to spare for births and deaths that fall on the edge
    // of a step.
    EXPECT_NEAR(static_cast<float>(_particles.Particles().size()), 5.0f, 1.0f);
    for (const Particle& particle : _particles.Particles()) {
        EXPECT_LT(particle.Age, 0.5f);
    }
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndLetsLivingParticlesFinish) {
    Run(1.0f);
    _particles.Stop();
    EXPECT_FALSE(_particles.IsPlaying());
    Run(1.0f);
    EXPECT_EQ(_particles.Particles().size(), 10u);
    // The last particle is born at about 1 s and dies at about 6 s; this run ends at 6.5 s.
    Run(4.5f);
    EXPECT_TRUE(_particles.Particles().empty());
    _particles.Play();
    EXPECT_TRUE(_particles.IsPlaying());
    Run(0.5f);
    // Five for the new half second: the time spent stopped must not be made up with a burst.
    EXPECT_EQ(_particles.Particles().size(), 5u);
}

// A parked ball's trail must not reappear, frozen where it was, when the ball is used again.
TEST_F(ParticleSystemTest, SwitchedOffItDropsItsParticlesAndKeepsPlaying) {
    Run(1.0f);
    ASSERT_FALSE(_particles.Particles().empty());
    _particles.Object().SetActive(false);
    _particles.Object().SetActive(true);
    EXPECT_TRUE(_particles.Particles().empty());
    EXPECT_TRUE(_particles.IsPlaying());
}

TEST_F(ParticleSystemTest, NeverHoldsMoreThanMaxParticles) {
    _particles.MaxParticles = 7;
    Run(2.0f);
    // At this rate 2 s would emit 20, and none would have died yet, so the cap alone holds the
    // count at 7.
    EXPECT_EQ(_particles.Particles().size(), 7u);
}

TEST_F(ParticleSystemTest, WorldSpaceLeavesATrailLocalSpaceFollows) {
    _particles.StartSpeed = 0.0f;
    Run(0.1f);
    ASSERT_EQ(_particles.Particles().size(), 1u);
    _particles.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
    EXPECT_TRUE(NearlyEqual(_particles.WorldPosition(_particles.Particles()[0]), Vector3(0.0f)));
    // The same stored position, the origin, is now read relative to the object, which has moved to
    // x = 5.
    _particles.SimulateInWorldSpace = false;
    EXPECT_TRUE(
        NearlyEqual(_particles.WorldPosition(_particles.Particles()[0]), {5.0f, 0.0f, 0.0f}));
}

TEST_F(ParticleSystemTest, ConeEmitsWithinItsAngleAroundTheObjectsUp) {
    _particles.ConeAngle = 20.0f;
    // Tips the object's up axis onto the x axis, so a cone that wrongly followed the world's up
    // would fail.
    _particles.GetTransform().SetEulerAngles({0.0f, 0.0f, 90.0f});
    const Vector3 up = _particles.GetTransform().Up();
    Run(5.0f);
    for (const Particle& particle : _particles.Particles()) {
        const float cosine = glm::dot(glm::normalize(particle.Velocity), up);
        // The cosine falls as the angle grows, so a value at or above cos(20°) means inside the
        // cone. The margin absorbs rounding.
        EXPECT_GE(cosine, std::cos(glm::radians(20.0f)) - 1e-4f);
    }
}

TEST_F(ParticleSystemTest, GravityModifierPullsParticlesDown) {
    _particles.GravityModifier = 1.0f;
    _particles.StartSpeed = 0.0f;
    // One step of 0.1 s emits the first particle; the ten steps after it then give that particle
    // exactly 1 s of falling, hence a speed equal to the gravity constant.
    Run(0.1f, 0.1f);
    Run(1.0f, 0.1f);
    ASSERT_FALSE(_particles.Particles().empty());
    EXPECT_NEAR(_particles.Particles()[0].Velocity.y, -ParticleSystem::kGravity, 1e-3f);
}

TEST_F(ParticleSystemTest, SizeAndColourFollowTheLifeFraction) {
    _particles.StartSize = 2.0f;
    _particles.StartSizeFactor = 1.0f;
    _particles.EndSizeFactor = 0.0f;
    _particles.StartColor = {1.0f, 0.0f, 0.0f, 1.0f};
    _particles.EndColor = {0.0f, 0.0f, 1.0f, 0.0f};
    Particle particle;
    // Half of the 5 s lifetime, so size is 2 * 0.5 = 1 and each colour channel is midway between
    // start and end.
    particle.Age = 2.5f;
    EXPECT_FLOAT_EQ(_particles.SizeAt(particle), 1.0f);
    EXPECT_EQ(_particles.ColorAt(particle), (Color{0.5f, 0.0f, 0.5f, 0.5f}));
}

TEST(ParticleSprite, SoftDotIsOpaqueInTheMiddleAndClearAtTheRim) {
    const TexturePtr& sprite = ParticleSystem::SoftDot();
    const int size = sprite->Width();
    // Four bytes per texel in rows, with alpha as the last one.
    const auto alphaAt = [&](int x, int y) { return sprite->Pixels()[(y * size + x) * 4 + 3]; };
    EXPECT_GT(alphaAt(size / 2, size / 2), 240);
    EXPECT_EQ(alphaAt(0, 0), 0);
    // The middle of an edge is the rim's nearest point to the centre; if it is clear, the square
    // outline of the sprite does not show.
    EXPECT_EQ(alphaAt(size / 2, 0), 0);
}

}  // namespace
}  // namespace engine
