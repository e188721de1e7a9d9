#pragma once
// A car's engine sound: its pitch rises with the car's speed, from `minPitch` standing to `maxPitch`
// at the car's top speed. A frame of no time keeps the pitch it had.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace game {

class VehicleController;

class VehicleAudio : public engine::Component {
    KV_COMPONENT(VehicleAudio, engine::Component)
public:
    static void Reflect(engine::Reflector<VehicleAudio>& r);

    void Awake() override;
    void Update() override;

    // The pitch for a speed (m/s, either direction) against a top speed.
    float PitchFor(float speedMs, float topSpeed) const;

    engine::Ref<engine::AudioSource> engineSound;
    float minPitch = 0.6f;
    float maxPitch = 2.0f;
    float pitch = 0.6f;  ///< the pitch of the last frame

private:
    engine::Ref<VehicleController> controller_;
};

}  // namespace game
