#include "game/npc/MobPeopleManager.h"

namespace game {

KV_REGISTER_COMPONENT(MobPeopleManager);

void MobPeopleManager::Reflect(engine::Reflector<MobPeopleManager>& r) {
    r.field("CheckCount", &MobPeopleManager::CheckCount).method("Check", &MobPeopleManager::Check);
}

void MobPeopleManager::Awake() {
    instance = engine::Ref<MobPeopleManager>(this);
}

void MobPeopleManager::Check() {
    ++CheckCount;
}

}  // namespace game
