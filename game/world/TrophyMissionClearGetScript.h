#pragma once
// Marks the clear mark of a row of the mission list (rows in the order of the mission table).
#include "engine/core/Component.h"

namespace game {

class TrophyMissionClearGetScript : public engine::Component {
    KV_COMPONENT(TrophyMissionClearGetScript, engine::Component)
public:
    static void Reflect(engine::Reflector<TrophyMissionClearGetScript>&) {}
};

}  // namespace game
