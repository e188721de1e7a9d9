#pragma once
// Marks the title text of a row of the mission list (rows in the order of the mission table).
#include "engine/core/Component.h"

namespace game {

class TrophyMissionNameGetScript : public engine::Component {
    KV_COMPONENT(TrophyMissionNameGetScript, engine::Component)
public:
    static void Reflect(engine::Reflector<TrophyMissionNameGetScript>&) {}
};

}  // namespace game
