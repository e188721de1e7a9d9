/*
 * Reads the speed and forward limit of the VehicleController on the same object every frame and
 * writes the resulting pitch to the engine's audio source. The controller is looked up once, in
 * Awake.
 */
#include "game/vehicles/VehicleAudio.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/vehicles/VehicleController.h"

namespace game {

KV_REGISTER_COMPONENT(VehicleAudio);

void VehicleAudio::Reflect(engine::Reflector<VehicleAudio>& r) {
    r.field("engineSound", &VehicleAudio::engineSound)
        .field("minPitch", &VehicleAudio::minPitch)
        .field("maxPitch", &VehicleAudio::maxPitch)
        .field("pitch", &VehicleAudio::pitch);
}

void VehicleAudio::Awake() {
    controller_ = engine::Ref<VehicleController>(GetComponent<VehicleController>());
}

float VehicleAudio::PitchFor(float speedMs, float topSpeed) const {
    // A car without a top speed sounds as it does standing; no value gives NaN.
    const float share = topSpeed > 0 && std::isfinite(speedMs) ? std::min(std::abs(speedMs) / topSpeed, 1.0f) : 0.0f;
    // Half of the top speed with the default pitches gives 0.6 + 1.4 * 0.5 = 1.3; beyond the top
    // speed the share stays at 1.
    return minPitch + (maxPitch - minPitch) * share;
}

void VehicleAudio::Update() {
    const VehicleController* car = controller_.get();
    if (!car || engine::Time::deltaTime() <= 0) return;
    pitch = PitchFor(car->speed, car->maxSpeedForward);
    // `pitch` is kept up to date even when there is no source to play it.
    if (engine::AudioSource* source = engineSound.get()) source->pitch = pitch;
}

}  // namespace game
