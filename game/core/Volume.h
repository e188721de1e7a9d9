#pragma once
// Sets a mixer's volume parameters directly in decibels (bound to controls in the scenes).
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace game {

class Volume : public engine::Component {
    KV_COMPONENT(Volume, engine::Component)
public:
    static void Reflect(engine::Reflector<Volume>& r);

    void ChangeBGMVolume(float vol);
    void ChangeSEVolume(float vol);
    void ChangeVoiceVolume(float vol);

    engine::Ref<engine::AudioMixer> mixer;

private:
    void Set(const char* parameter, float db);
};

}  // namespace game
