#pragma once
// Tyre effects and the siren of a car. The vehicles work completes it; the world manager toggles the siren.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class VehicleTireEffects : public engine::Component {
    KV_COMPONENT(VehicleTireEffects, engine::Component)
public:
    static void Reflect(engine::Reflector<VehicleTireEffects>& r);
    enum class SeatType { Compact, Sports, Keitora, Miniban, Sedan };

    // Siren on or off: its sound and lamps follow; a car without a siren sound honks instead.
    void SireONOFF();
    void SirenOFF();

    SeatType seatType = SeatType::Compact;
    engine::Ref<engine::AudioSource> SirenSound;
    std::vector<engine::Ref<engine::GameObject>> SirenLights;
    bool Siren = false;
};

}  // namespace game
