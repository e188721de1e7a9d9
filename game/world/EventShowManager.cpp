/*
 * Switches a list of characters on and off as one group, and offers two static tests, of the
 * player's place and of the clock, whose results derived checks combine into the flag for
 * ShowCharacters. Both tests answer false when there is no SystemManager.
 */
#include "game/world/EventShowManager.h"

#include "game/core/SystemManager.h"

namespace game {

KV_REGISTER_COMPONENT(EventShowManager);

void EventShowManager::Reflect(engine::Reflector<EventShowManager>& r) {
    r.field("Characters", &EventShowManager::Characters).field("Shown", &EventShowManager::Shown);
}

void EventShowManager::ShowCharacters(bool on) {
    // Characters are touched only on a change, so one added while the group is shown keeps its own
    // active state until the next change.
    if (Shown == on) return;
    Shown = on;
    for (const auto& chara : Characters)
        if (chara) chara->SetActive(on);
}

bool EventShowManager::PlayerInside(float minX, float maxX, float minY, float minZ, float maxZ) {
    const SystemManager* world = SystemManager::Instance();
    if (!world) return false;
    return world->Mx > minX && world->Mx < maxX && world->My > minY && world->Mz > minZ && world->Mz < maxZ;
}

bool EventShowManager::ClockIn(float begin, float end) {
    const SystemManager* world = SystemManager::Instance();
    return world && world->GameTime >= begin && world->GameTime < end;
}

}  // namespace game
