#include "game/character/DanceTrigger.h"

#include "game/core/SoundManager.h"

namespace game {

KV_REGISTER_COMPONENT(DanceTrigger);

void DanceTrigger::Reflect(engine::Reflector<DanceTrigger>& r) {
    r.field("Started", &DanceTrigger::Started)
        .field("BGMfilename", &DanceTrigger::BGMfilename)
        .field("motion", &DanceTrigger::motion)
        .method("BGMPause", &DanceTrigger::BGMPause)
        .method("BGMResume", &DanceTrigger::BGMResume);
}

void DanceTrigger::Awake() {
    instance = engine::Ref<DanceTrigger>(this);
}

void DanceTrigger::BGMPause() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PauseBgm(BGMfilename);
}

void DanceTrigger::BGMResume() {
    if (SoundManager* sound = SoundManager::Instance()) sound->ResumeBgm(BGMfilename);
}

}  // namespace game
