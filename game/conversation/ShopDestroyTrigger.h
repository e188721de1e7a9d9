#pragma once
// The damage receiver of a shop building: the first hit turns its clerks against the attacker, once
// per switching on. The building itself never loses health.
#include <vector>

#include "engine/core/GameObject.h"
#include "game/character/rig/Health.h"

namespace game {

class ShopDestroyTrigger : public PlayerRig::Health {
    KV_COMPONENT(ShopDestroyTrigger, PlayerRig::Health)
public:
    static constexpr int kLikeLoss = -100;

    static void Reflect(engine::Reflector<ShopDestroyTrigger>& r);

    void Damage(float amount, const engine::Vec3& position, const engine::Vec3& force, float radius,
                engine::GameObject* attacker, engine::GameObject* hitObject) override;
    using PlayerRig::Health::Damage;

    std::vector<engine::Ref<engine::GameObject>> Clerk;
};

}  // namespace game
