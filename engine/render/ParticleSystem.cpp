/*
 * Runs a clock in place of an effect: Play starts it, Update advances it by the frame time, and it
 * wraps or ends at the duration.
 */
#include "engine/render/ParticleSystem.h"

#include <cmath>

#include "engine/core/Time.h"

namespace engine {

KV_REGISTER_COMPONENT(ParticleSystem);

namespace {
// Shortest cycle allowed, so a zero or negative duration never reaches fmod as the divisor.
constexpr float kMinDuration = 0.05f;
}

void ParticleSystem::Reflect(Reflector<ParticleSystem>& r) {
    r.field("duration", &ParticleSystem::duration)
        .field("loop", &ParticleSystem::loop)
        .field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("emissionEnabled", &ParticleSystem::emissionEnabled)
        .property("isPlaying", &ParticleSystem::isPlaying)
        .property("time", &ParticleSystem::time)
        .method("Play", &ParticleSystem::Play)
        .method("Stop", &ParticleSystem::Stop)
        .method("Clear", &ParticleSystem::Clear);
}

void ParticleSystem::Play() {
    if (playing_) return;
    playing_ = true;
    time_ = 0;
}

void ParticleSystem::Stop() {
    // The time stays readable after a stop; the next Play resets it.
    playing_ = false;
}

void ParticleSystem::Clear() {}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    playing_ = false;
    time_ = 0;
}

void ParticleSystem::Update() {
    if (!playing_) return;
    const float cycle = duration > kMinDuration ? duration : kMinDuration;
    time_ += Time::deltaTime();
    if (time_ < cycle) return;
    if (loop) {
        // Keeps the overshoot: with a cycle of 5, a time of 5.25 becomes 0.25. A long frame may
        // skip several cycles.
        time_ = std::fmod(time_, cycle);
        return;
    }
    // A finished effect reads exactly one full cycle.
    time_ = cycle;
    playing_ = false;
}

}  // namespace engine
