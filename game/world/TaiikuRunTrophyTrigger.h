#pragma once
// A mission volume of the sports lessons at any hour: the player walking in on foot in the lesson's
// costume clears `m_trophy` (4 marathon in the jersey, 5 ballet in the swan costume, 6 swimming in a
// swimsuit).
#include "engine/core/Component.h"

namespace game {

class TaiikuRunTrophyTrigger : public engine::Component {
    KV_COMPONENT(TaiikuRunTrophyTrigger, engine::Component)
public:
    static void Reflect(engine::Reflector<TaiikuRunTrophyTrigger>& r);
    void OnTriggerEnter(engine::Collider& other) override;

    int m_trophy = 0;
};

}  // namespace game
