/*
 * Switches the shared materials of the weapons between one pink material and their own. Both
 * switches first rebuild the list of held weapons from the player's hand, then walk the held,
 * pickup and spawned lists with the same helper. The way back relies on object names, because the
 * material a weapon had before is not remembered.
 */
#include "game/character/MaterialManager.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/character/CharacterStatus.h"
#include "game/character/rig/ShootableWeapon.h"
#include "game/core/SystemManager.h"

namespace game {

KV_REGISTER_COMPONENT(MaterialManager);

void MaterialManager::Reflect(engine::Reflector<MaterialManager>& r) {
    using M = MaterialManager;
    r.field("WeaponRocketLauncher", &M::WeaponRocketLauncher)
        .field("WeaponPistol", &M::WeaponPistol)
        .field("WeaponAssaultRifle", &M::WeaponAssaultRifle)
        .field("WeaponSniperRifle", &M::WeaponSniperRifle)
        .field("WeaponShotGun", &M::WeaponShotGun)
        .field("WeaponPink", &M::WeaponPink)
        .field("Weapons", &M::Weapons)
        .field("PickupWeapons", &M::PickupWeapons)
        .field("SpawnedWeapons", &M::SpawnedWeapons)
        .method("SetWeaponPink", &M::SetWeaponPink)
        .method("ResetWeaponColor", &M::ResetWeaponColor);
}

void MaterialManager::Awake() {
    instance = engine::Ref<MaterialManager>(this);
}

void MaterialManager::OnDestroy() {
    // Only the registered instance clears the pointer, so destroying an older manager does not
    // unregister a newer one.
    if (instance.get() == this) instance = nullptr;
}

bool MaterialManager::GetPlayerWeapons() {
    // Cleared before the lookups, so a missing player, status record or hand leaves an empty list,
    // not the weapons of an earlier call.
    Weapons.clear();
    const SystemManager* world = SystemManager::Instance();
    const engine::GameObject* player = world ? world->m_Character.get() : nullptr;
    const CharacterStatus* status = player ? player->GetComponent<CharacterStatus>() : nullptr;
    const engine::Transform* hand = status ? status->HandRtrm.get() : nullptr;
    if (!hand) return false;
    std::vector<PlayerRig::ShootableWeapon*> found;
    hand->gameObject().GetComponentsInChildren<PlayerRig::ShootableWeapon>(found, true);
    for (PlayerRig::ShootableWeapon* w : found) Weapons.emplace_back(&w->gameObject());
    return !Weapons.empty();
}

template <typename Fn>
void MaterialManager::ForEachWeapon(Fn&& fn) {
    // Empty references are skipped. A weapon found in two lists is visited twice, which is
    // harmless as long as the function gives the same result each time.
    for (auto* list : {&Weapons, &PickupWeapons, &SpawnedWeapons})
        for (const auto& ref : *list)
            if (engine::GameObject* go = ref.get()) fn(*go);
}

void MaterialManager::SetWeaponPink() {
    // Must run before the walk below, which reads the list this call rebuilds.
    const bool held = GetPlayerWeapons();
    const SystemManager* world = SystemManager::Instance();
    const engine::GameObject* player = world ? world->m_Character.get() : nullptr;
    engine::LogInfo("SetWeaponPink() 武器マテリアルピンク{}", player ? player->name() : std::string());
    engine::LogInfo("SetWeaponPink() 武器={}", held);
    const std::shared_ptr<engine::Material> pink = engine::Material::Shared(WeaponPink);
    ForEachWeapon([&](engine::GameObject& go) {
        engine::Renderer* renderer = go.GetComponent<engine::Renderer>();
        engine::LogInfo("{} {}", go.name(), renderer ? renderer->sharedMaterialName() : std::string("-"));
        // When the pink material cannot be had, the weapons are still logged but keep their
        // present look.
        if (renderer && pink) renderer->setSharedMaterial(pink);
    });
}

const std::string& MaterialManager::OwnMaterial(const std::string& objectName) const {
    static const std::string kNone;
    const std::string* chosen = &kNone;
    const std::pair<const char*, const std::string*> tests[] = {{"Rocket", &WeaponRocketLauncher},
                                                                {"Pistol", &WeaponPistol},
                                                                {"Assault", &WeaponAssaultRifle},
                                                                {"Sniper", &WeaponSniperRifle},
                                                                {"Shot", &WeaponShotGun}};
    // The loop does not stop at the first match, so the order of the table decides. An object
    // named "PistolShot" first selects the pistol's material and ends with the shotgun's. The
    // search is case-sensitive.
    for (const auto& [word, material] : tests)
        if (objectName.find(word) != std::string::npos) chosen = material;
    // The result refers to a member or to the static empty string, so it stays valid after the
    // call as long as this manager lives.
    return *chosen;
}

void MaterialManager::ResetWeaponColor() {
    GetPlayerWeapons();
    engine::LogInfo("ResetWeaponColor() 武器マテリアルリセット");
    ForEachWeapon([&](engine::GameObject& go) {
        const std::string& own = OwnMaterial(go.name());
        engine::Renderer* renderer = go.GetComponent<engine::Renderer>();
        // A name without a known word, or a known weapon whose material name was left empty, keeps
        // its current material.
        if (own.empty() || !renderer) return;
        if (std::shared_ptr<engine::Material> material = engine::Material::Shared(own))
            renderer->setSharedMaterial(material);
    });
}

}  // namespace game
