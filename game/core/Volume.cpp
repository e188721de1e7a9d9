/*
 * Passes a control's value unchanged to a named mixer parameter. The three public methods differ
 * only in that name and share Set, which copes with an unassigned mixer.
 */
#include "game/core/Volume.h"

#include "engine/core/Log.h"

namespace game {

KV_REGISTER_COMPONENT(Volume);

void Volume::Reflect(engine::Reflector<Volume>& r) {
    r.field("mixer", &Volume::mixer)
        .method("ChangeBGMVolume", &Volume::ChangeBGMVolume)
        .method("ChangeSEVolume", &Volume::ChangeSEVolume)
        .method("ChangeVoiceVolume", &Volume::ChangeVoiceVolume);
}

void Volume::Set(const char* parameter, float db) {
    engine::AudioMixer* m = mixer.get();
    // Without a mixer the value is dropped with a warning, not kept for later.
    if (!m) {
        engine::LogWarning("Volume on {}: no mixer", name());
        return;
    }
    m->SetFloat(parameter, db);
}

void Volume::ChangeBGMVolume(float vol) {
    Set("BGMVolume", vol);
}
void Volume::ChangeSEVolume(float vol) {
    Set("SEVolume", vol);
}
void Volume::ChangeVoiceVolume(float vol) {
    Set("VoiceVolume", vol);
}

}  // namespace game
