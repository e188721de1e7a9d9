#pragma once
// A student's walk to school: the roster puts this set in front of the student's school day.
#include "engine/core/Component.h"
#include "game/npc/CharacterAI_Set.h"

namespace game {

class GotoSchoolAIset : public engine::Component {
    KV_COMPONENT(GotoSchoolAIset, engine::Component)
public:
    static void Reflect(engine::Reflector<GotoSchoolAIset>& r);

    engine::Ref<CharacterAI_Set> GotoSchoolAI;
};

}  // namespace game
