#pragma once
// On a character whose damage starts battle music: the main music its health component asks the
// world manager for when it is hit.
#include "engine/core/Component.h"
#include "game/core/SystemManager.h"

namespace game {

class ChangeBgmOnDamage : public engine::Component {
    KV_COMPONENT(ChangeBgmOnDamage, engine::Component)
public:
    static void Reflect(engine::Reflector<ChangeBgmOnDamage>& r);

    SystemManager::BGM_MainID BgmID = SystemManager::BGM_MainID::None;
};

}  // namespace game
