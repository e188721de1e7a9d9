#pragma once
// The jet-pack flight ability; the jet-pack work completes it (the controller only asks whether it runs).
#include <string_view>

#include "game/character/rig/Ability.h"

namespace game::PlayerRig::Abilities {

class Fly : public Ability {
    KV_COMPONENT(Fly, Ability)
public:
    static void Reflect(engine::Reflector<Fly>& r);

    bool IsConcurrentAbility() const override { return true; }
};

}  // namespace game::PlayerRig::Abilities
