#pragma once
// Sprite particles simulated on the CPU in the update step (so headless runs behave the same):
// emission from a cone or sphere, size and colour over life, gravity, world or local space.
// Switched off, a system drops its living particles.

#include <cstdint>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"

namespace engine {

enum class ParticleShape { Cone, Sphere };
enum class ParticleBlend { Alpha, Additive };

struct Particle {
    Vector3 Position;  // world space, or the system's local space when not simulating in world
    Vector3 Velocity;
    float Age = 0.0f;
};

class ParticleSystem : public Component {
public:
    static constexpr float kGravity = 9.81f;

    bool PlayOnAwake = true;
    float EmissionRate = 10.0f;  // particles per second
    float Lifetime = 1.0f;       // seconds
    float StartSpeed = 1.0f;
    float StartSize = 0.2f;
    float StartSizeFactor = 1.0f;  // size over life: multiplier at birth ...
    float EndSizeFactor = 1.0f;    // ... and at death
    engine::Color StartColor = engine::Color::White();
    engine::Color EndColor = engine::Color::White().WithAlpha(0.0f);
    ParticleShape Shape = ParticleShape::Cone;
    float ConeAngle = 25.0f;   // degrees from the local up axis
    float ShapeRadius = 0.0f;  // of the cone's base or of the sphere
    float GravityModifier = 0.0f;
    bool SimulateInWorldSpace = true;  // particles stay where they were emitted: a trail
    int MaxParticles = 1000;
    ParticleBlend Blend = ParticleBlend::Alpha;
    TexturePtr Sprite = SoftDot();

    // A soft round sprite, white with alpha fading to the rim.
    static const TexturePtr& SoftDot();

    void Play();
    // Stops emitting; living particles finish their lives.
    void Stop();
    bool IsPlaying() const { return _playing; }

    // Advances by deltaSeconds: ages, moves and kills particles, then emits new ones.
    void Simulate(float deltaSeconds);

    const std::vector<Particle>& Particles() const { return _particles; }
    Vector3 WorldPosition(const Particle& particle) const;
    float SizeAt(const Particle& particle) const;
    engine::Color ColorAt(const Particle& particle) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Awake() override;
    void Update() override;

private:
    void Emit();

    std::vector<Particle> _particles;
    // Seeded from the shared source, so systems differ yet runs with one seed repeat.
    Random _random{static_cast<std::uint32_t>(Random::Shared().Range(0, 1 << 30))};
    float _emitDebt = 0.0f;
    bool _playing = false;
    Membership _membership;  // in the renderer's members while enabled
};

}  // namespace engine
