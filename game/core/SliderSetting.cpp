/*
 * Passes each slider move to the sound service twice: as decibels to the mixer at once, and as the
 * plain value to the volume record, which SoundManager::Update copies to the sources. Nothing is
 * stored here; that takes a call to one of the service's save methods.
 */
#include "game/core/SliderSetting.h"

#include "game/core/SoundManager.h"

namespace game {

KV_REGISTER_COMPONENT(SliderSetting);

void SliderSetting::Reflect(engine::Reflector<SliderSetting>& r) {
    r.method("OnSlideBGM", &SliderSetting::OnSlideBGM)
        .method("OnSlideSE", &SliderSetting::OnSlideSE)
        .method("OnSlideVoice", &SliderSetting::OnSlideVoice);
}

void SliderSetting::OnSlideBGM(float vl) {
    SoundManager* sound = SoundManager::Instance();
    if (!sound) return;
    // A slider at 0.5 sends -40 dB.
    sound->SetMixerDecibel("BGMVolume", SoundManager::ToDecibel(vl));
    sound->volume.bgm = vl;
}

void SliderSetting::OnSlideSE(float vl) {
    SoundManager* sound = SoundManager::Instance();
    if (!sound) return;
    sound->SetMixerDecibel("SEVolume", SoundManager::ToDecibel(vl));
    sound->volume.se = vl;
}

void SliderSetting::OnSlideVoice(float vl) {
    SoundManager* sound = SoundManager::Instance();
    if (!sound) return;
    sound->SetMixerDecibel("VoiceVolume", SoundManager::ToDecibel(vl));
    sound->volume.voice = vl;
}

}  // namespace game
