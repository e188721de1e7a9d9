#pragma once
// A sensing volume under an NPC's body (small, middle or big) that reports the player's body coming
// and going to the NPC's behaviour. Small and middle volumes act once: after the first entry they
// switch themselves off, silently (that is no departure of the player).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class CharacterAI;
class CharacterStatus;

class CharacterAI_SubTrigger : public engine::Component {
    KV_COMPONENT(CharacterAI_SubTrigger, engine::Component)
public:
    enum class TriggerType : int32_t { Small = 0, Middle, Big, Other };

    static void Reflect(engine::Reflector<CharacterAI_SubTrigger>& r);

    TriggerType triggerType = TriggerType::Small;
    engine::Ref<CharacterAI> m_CharacterAI;
    engine::Ref<CharacterStatus> m_CharacterStatus;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
