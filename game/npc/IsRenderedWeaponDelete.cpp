/*
 * Checks ownership each time the object comes into view and switches the object off, without
 * destroying it, if the table entry of the played body is zero or more. With either manager absent
 * the pickup stays.
 */
#include "game/npc/IsRenderedWeaponDelete.h"

#include "engine/core/GameObject.h"
#include "game/core/SaveGameManager.h"
#include "game/core/SystemManager.h"

namespace game {

KV_REGISTER_COMPONENT(IsRenderedWeaponDelete);

void IsRenderedWeaponDelete::Reflect(engine::Reflector<IsRenderedWeaponDelete>&) {}

void IsRenderedWeaponDelete::OnBecameVisible() {
    const SystemManager* world = SystemManager::Instance();
    const SaveGameManager* save = SaveGameManager::Instance();
    if (!world || !save) return;
    // Bodies past the owned-weapon table (the cat, no body) own nothing.
    const int body = world->m_CharaNum;
    if (body < 0 || static_cast<size_t>(body) >= save->HasRocketLauncher.size()) return;
    // A negative entry means not owned: -1 leaves the pickup in place, 0 already hides it.
    if (save->HasRocketLauncher[static_cast<size_t>(body)] >= 0) gameObject().SetActive(false);
}

}  // namespace game
