#pragma once
// A volume of the school entrance: it keeps no flag and only notes in the log that the player's body
// came in, with its number.
#include "game/world/AreaFlagTrigger.h"

namespace game {

class EnterAreaSchlGenkanHitColliders : public AreaFlagTrigger {
    KV_COMPONENT(EnterAreaSchlGenkanHitColliders, AreaFlagTrigger)
public:
    static void Reflect(engine::Reflector<EnterAreaSchlGenkanHitColliders>& r);

    int num = 1;

protected:
    void LogEntry() const override;
};

}  // namespace game
