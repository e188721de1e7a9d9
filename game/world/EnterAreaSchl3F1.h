#pragma once
// The volume by the student council room on the third floor: its flag is on while the camera is inside.
#include "game/core/SystemManager.h"
#include "game/world/AreaFlagTrigger.h"

namespace game {

class EnterAreaSchl3F1 : public AreaFlagTrigger {
    KV_COMPONENT(EnterAreaSchl3F1, AreaFlagTrigger)
public:
    EnterAreaSchl3F1() : AreaFlagTrigger("MainCamera", &SystemManager::Visible_Seitokai3F, "3階生徒会室付近") {}
    static void Reflect(engine::Reflector<EnterAreaSchl3F1>& r);
};

}  // namespace game
