#pragma once
// A particle effect on its own timeline. No particles are simulated headless: the system plays for
// its duration (on scaled time), loops or stops, and counts as alive while it plays.
#include "engine/core/Component.h"

namespace engine {

class ParticleSystem : public Component {
    KV_COMPONENT(ParticleSystem, Component)
public:
    static void Reflect(Reflector<ParticleSystem>& r);

    // Seconds of one cycle; kept above zero.
    float duration = 5;
    bool loop = true;
    // Start playing whenever the component is enabled (and its object active).
    bool playOnAwake = true;
    bool emissionEnabled = true;

    // Restarts from 0 unless already playing.
    void Play();
    void Stop();
    // Removes the emitted particles; the timeline is left as it is.
    void Clear();
    bool isPlaying() const { return playing_; }
    bool isStopped() const { return !playing_; }
    bool IsAlive() const { return playing_; }
    // Seconds into the current cycle.
    float time() const { return time_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool playing_ = false;
    float time_ = 0;
};

}  // namespace engine
