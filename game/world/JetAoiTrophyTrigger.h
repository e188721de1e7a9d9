#pragma once
// On the jet-pack character's body: keeping close to her while she is seen clears JetAoiRun. On three
// slots of every frame-slot cycle the count grows while the player stands within reach and she is on
// screen, and falls back to 0 as soon as the player is farther; at SecMac the mission clears.
#include "engine/core/Component.h"

namespace game {

class CharacterStatus;

class JetAoiTrophyTrigger : public engine::Component {
    KV_COMPONENT(JetAoiTrophyTrigger, engine::Component)
public:
    static constexpr float kSqrReach = 7;

    static void Reflect(engine::Reflector<JetAoiTrophyTrigger>& r);
    void Awake() override;
    void Update() override;

    float SecMac = 3;
    float SecCnt = 0;
    bool TrophyCheckedOnStart = false;
    engine::Ref<CharacterStatus> m_CharacterStatus;

private:
    static bool CountingSlot(int frame) { return frame == 1 || frame == 10 || frame == 20; }
};

}  // namespace game
