/*
 * Matches the ready ball's smoke and fire to the score multiplier, only in a frame that carries a
 * CheckParticlesRequest. Run consumes the first request, and ProcessParticles compares the ball's
 * effects with the multiplier entity. A missing ball or particle link means there is nothing to
 * do.
 */
#include "game/score/process_particles_system.h"

#include "engine/render/particle_system.h"

namespace game {

namespace {

// Leaves a running effect alone, so repeated checks during a streak do not call Play on it again.
void PlayIfStopped(engine::ParticleSystem* particles) {
    if (particles != nullptr && !particles->IsPlaying()) {
        particles->Play();
    }
}

}  // namespace

void ProcessParticlesSystem::Inject(const engine::Injector& injector) {
    _particlesShowingModeFilter = &injector.GetFilter<CheckParticlesRequest>();
    _scoreMultiplierFilter = &injector.GetFilter<ScoreMultiplierComponent>();
    _readyForThrowingBallFilter = &injector.GetFilter<ReadyForThrowingBallTag>();
}

void ProcessParticlesSystem::Run() {
    if (_particlesShowingModeFilter->IsEmpty()) {
        return;
    }
    _particlesShowingModeFilter->First().Destroy();
    ProcessParticles();
}

void ProcessParticlesSystem::ProcessParticles() {
    if (_readyForThrowingBallFilter->IsEmpty()) {
        return;
    }
    const engine::Entity ball = _readyForThrowingBallFilter->First();
    if (!ball.Has<BallParticlesLink>()) {
        return;
    }
    const BallParticlesLink& particles = ball.Get<BallParticlesLink>();
    if (_scoreMultiplierFilter->IsEmpty()) {
        if (engine::ParticleSystem* fire = particles.FireParticles.Get()) {
            fire->Stop();
        }
        if (engine::ParticleSystem* smoke = particles.SmokeParticles.Get()) {
            smoke->Stop();
        }
        return;
    }
    const auto& multiplier = _scoreMultiplierFilter->First().Get<ScoreMultiplierComponent>();
    // With Multiplier 3, an UpdateTimes of 1 changes nothing, 2 starts the smoke, and 3 or more
    // starts the fire too. Any other multiplier leaves the effects as they are.
    if (multiplier.Multiplier != 3 || multiplier.UpdateTimes < 2) {
        return;
    }
    PlayIfStopped(particles.SmokeParticles.Get());
    if (multiplier.UpdateTimes >= 3) {
        PlayIfStopped(particles.FireParticles.Get());
    }
}

}  // namespace game
