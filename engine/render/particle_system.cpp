/*
 * Ages, moves, emits and describes sprite particles on the CPU. Update passes the frame's time to
 * Simulate, which first advances the living particles and then turns elapsed time into calls of
 * Emit. Positions and velocities are kept in world or local space as SimulateInWorldSpace says,
 * and WorldPosition hides the difference from whoever draws them.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/render/render_members.h"
#include "engine/scene/join_module.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"

namespace engine {

namespace {

constexpr int kSpriteSize = 64;

float LifeFraction(const Particle& particle, float lifetime) {
    // Without a positive lifetime a particle counts as at its end, which also avoids dividing by
    // zero.
    return lifetime > 0.0f ? std::clamp(particle.Age / lifetime, 0.0f, 1.0f) : 1.0f;
}

}  // namespace

const TexturePtr& ParticleSystem::SoftDot() {
    static const TexturePtr sprite = [] {
        std::vector<std::uint8_t> pixels(kSpriteSize * kSpriteSize * 4);
        for (int y = 0; y < kSpriteSize; ++y) {
            for (int x = 0; x < kSpriteSize; ++x) {
                // Texel centres map to -1..1: x = 0 gives 0.5 / 32 - 1, about -0.98. Corners lie
                // further than 1 from the centre and clamp to alpha 0.
                const Vector2 offset = (Vector2(x, y) + 0.5f) / (kSpriteSize * 0.5f) - 1.0f;
                const float falloff = std::clamp(1.0f - glm::length(offset), 0.0f, 1.0f);
                const std::size_t at = static_cast<std::size_t>(y * kSpriteSize + x) * 4;
                pixels[at] = pixels[at + 1] = pixels[at + 2] = 255;
                pixels[at + 3] = static_cast<std::uint8_t>(std::lround(falloff * falloff * 255.0f));
            }
        }
        return std::make_shared<Texture>(kSpriteSize, kSpriteSize, std::move(pixels), "SoftDot");
    }();
    return sprite;
}

void ParticleSystem::Play() {
    _playing = true;
}

void ParticleSystem::Stop() {
    _playing = false;
    // Dropped so that a later Play starts from nothing instead of a leftover fraction.
    _emitDebt = 0.0f;
}

void ParticleSystem::Awake() {
    if (PlayOnAwake) {
        Play();
    }
}

void ParticleSystem::Update() {
    Simulate(GetScene().Time().DeltaTime);
}

void ParticleSystem::Simulate(float deltaSeconds) {
    Vector3 gravity = -kUp * (kGravity * GravityModifier);
    if (!SimulateInWorldSpace) {
        // Local particles turn with the object, so world gravity is turned into its frame to keep
        // pulling down.
        gravity = glm::inverse(GetTransform().Rotation()) * gravity;
    }
    // Velocity changes before position, so a step already moves with its new speed.
    std::erase_if(_particles, [&](Particle& particle) {
        particle.Age += deltaSeconds;
        particle.Velocity += gravity * deltaSeconds;
        particle.Position += particle.Velocity * deltaSeconds;
        return particle.Age >= Lifetime;
    });
    if (!_playing) {
        return;
    }
    // Carries the fraction between frames: at 10 per second a step of 0.25 s adds 2.5, emits two
    // and keeps 0.5.
    _emitDebt += std::max(EmissionRate, 0.0f) * deltaSeconds;
    while (_emitDebt >= 1.0f) {
        // Paid even when the system is full, so no backlog bursts out once there is room.
        _emitDebt -= 1.0f;
        if (static_cast<int>(_particles.size()) < MaxParticles) {
            Emit();
        }
    }
}

void ParticleSystem::Emit() {
    const float azimuth = _random.Range(0.0f, glm::two_pi<float>());
    const Vector3 around(std::cos(azimuth), 0.0f, std::sin(azimuth));
    Vector3 localPosition;
    Vector3 localDirection;
    if (Shape == ParticleShape::Cone) {
        const float tilt = glm::radians(ConeAngle) * std::sqrt(_random.Value());
        localDirection = kUp * std::cos(tilt) + around * std::sin(tilt);
        // The square root spreads points evenly over the disc; a plain random radius would crowd
        // them at the centre.
        localPosition = around * (ShapeRadius * std::sqrt(_random.Value()));
    } else {
        const float height = _random.Range(-1.0f, 1.0f);
        // An even height gives directions spread evenly over the sphere, and the cube root below
        // fills its volume evenly.
        localDirection = kUp * height + around * std::sqrt(1.0f - height * height);
        localPosition = localDirection * (ShapeRadius * std::cbrt(_random.Value()));
    }
    Particle particle;
    particle.Position = localPosition;
    particle.Velocity = localDirection * StartSpeed;
    if (SimulateInWorldSpace) {
        const Transform& transform = GetTransform();
        particle.Position = transform.TransformPoint(localPosition);
        particle.Velocity = transform.TransformDirection(particle.Velocity);
    }
    _particles.push_back(particle);
}

Vector3 ParticleSystem::WorldPosition(const Particle& particle) const {
    return SimulateInWorldSpace ? particle.Position
                                : GetTransform().TransformPoint(particle.Position);
}

float ParticleSystem::SizeAt(const Particle& particle) const {
    const float t = LifeFraction(particle, Lifetime);
    return StartSize * (StartSizeFactor + (EndSizeFactor - StartSizeFactor) * t);
}

engine::Color ParticleSystem::ColorAt(const Particle& particle) const {
    return Lerp(StartColor, EndColor, LifeFraction(particle, Lifetime));
}

void ParticleSystem::OnEnable() {
    JoinModule(*this, &RenderMembers::Particles, _membership);
}

void ParticleSystem::OnDisable() {
    _membership.Leave();
    // Nothing ages them meanwhile: kept, they would come back where they were, however long after.
    _particles.clear();
    _emitDebt = 0.0f;
}

}  // namespace engine
