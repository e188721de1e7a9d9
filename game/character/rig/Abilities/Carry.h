#pragma once
// Carrying a limp body on the shoulder: "Action" over a knocked-out or dead character at the
// player's feet lifts it (the world manager's body probe finds it while the player stands still);
// "Action" again sets it down one unit ahead and one up, where it falls limp.
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/character/rig/Ability.h"

namespace game {
class RagdollGenerater;
}

namespace game::PlayerRig::Abilities {

class Carry : public Ability {
    KV_COMPONENT(Carry, Ability)
public:
    static constexpr float kCheckAgainAfter = 3;  // seconds until the carried body's behaviour is stopped again

    static void Reflect(engine::Reflector<Carry>& r);

    // The body on the shoulder (the object of its controller); none while free. This is the
    // "carrying" flag: a body from the scene root has no parent to tell it by.
    engine::Ref<engine::GameObject> m_CarryObject;
    engine::Ref<engine::Transform> m_CarryParentBU;  // its parent before the pick-up
    engine::Ref<RagdollGenerater> m_RagdollGenerater;
    engine::Ref<engine::GameObject> m_TextIndicator;

    bool IsConcurrentAbility() const override { return true; }
    bool CanHaveItemEquipped() const override { return false; }
    bool CanUseIK(int layer) const override;
    void AbilityAwake() override;
    bool CanStartAbility() override;
    void AbilityStarted() override;
    void AbilityStopped() override;
    std::string_view GetDestinationState(int layer) const override;

    void ChangeIndicator(bool on);
    void AnimeON();
    void CarryObjStopInvoke();

    // The body the probe found at the player's feet, as its controller's object (none when the
    // probe hit nothing carriable).
    static engine::GameObject* CarriableBody(engine::GameObject* probed);

private:
    void Freeze(engine::GameObject& body);
    void PlaceOnShoulder(engine::GameObject& body);
    void SetDown(engine::GameObject& body);
};

}  // namespace game::PlayerRig::Abilities
