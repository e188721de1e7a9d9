/*
 * Switches a car's siren, keeping the Siren flag, the sound and the lamps in step. SireONOFF flips
 * the flag and applies it, while SirenOFF forces everything off whatever the state was. With no
 * SirenSound, the toggle plays a horn through the SoundManager and SirenOFF does nothing.
 */
#include "game/vehicles/VehicleTireEffects.h"

#include "game/core/SoundManager.h"

namespace game {

KV_ENUM(game::VehicleTireEffects::SeatType, "Compact", "Sports", "Keitora", "Miniban", "Sedan");
KV_REGISTER_COMPONENT(VehicleTireEffects);

void VehicleTireEffects::Reflect(engine::Reflector<VehicleTireEffects>& r) {
    r.field("seatType", &VehicleTireEffects::seatType)
        .field("SirenSound", &VehicleTireEffects::SirenSound)
        .field("SirenLights", &VehicleTireEffects::SirenLights)
        .field("Siren", &VehicleTireEffects::Siren)
        .method("SireONOFF", &VehicleTireEffects::SireONOFF)
        .method("SirenOFF", &VehicleTireEffects::SirenOFF);
}

void VehicleTireEffects::SireONOFF() {
    engine::AudioSource* sound = SirenSound.get();
    if (!sound) {
        if (SoundManager* sm = SoundManager::Instance()) sm->PlaySe("car_horn1");
        return;
    }
    // The flag flips first because the sound and the lamps below both take their state from it.
    Siren = !Siren;
    if (Siren)
        sound->Play();
    else
        sound->Stop();
    for (const auto& lamp : SirenLights)
        if (lamp) lamp->SetActive(Siren);
}

void VehicleTireEffects::SirenOFF() {
    engine::AudioSource* sound = SirenSound.get();
    if (!sound) return;
    Siren = false;
    sound->Stop();
    for (const auto& lamp : SirenLights)
        if (lamp) lamp->SetActive(false);
}

}  // namespace game
