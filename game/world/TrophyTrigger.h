#pragma once
// A mission volume of the sports lessons: the player walking in, in the lesson's costume and on foot,
// clears the mission `m_trophy` (4 marathon, 5 ballet; 6 swimming clears nothing here). The marathon
// counts from 08:30; in the swan costume the first entry starts the spin dance and the next one stops
// it. The rules of who counts are shared with TaiikuRunTrophyTrigger.
#include <string>

#include "engine/core/Component.h"

namespace game {

namespace PlayerRig {
class RigidbodyCharacterController;
}

class TrophyTrigger : public engine::Component {
    KV_COMPONENT(TrophyTrigger, engine::Component)
public:
    static constexpr float kMarathonStart = 30600;  // 08:30

    static void Reflect(engine::Reflector<TrophyTrigger>& r);
    void OnTriggerEnter(engine::Collider& other) override;

    // Who walked in: the body's controller, what it is doing and the name of its costume body.
    struct Entrant {
        PlayerRig::RigidbodyCharacterController* controller = nullptr;
        std::string name;
        bool flying = false, onSegway = false, riding = false, driving = false;

        bool OnFoot() const { return !flying && !onSegway && !riding && !driving; }
        bool Wears(const char* word) const { return name.find(word) != std::string::npos; }
        bool InJersey() const { return Wears("Jaji") || Wears("Gym"); }
        bool InSwanCostume() const { return Wears("Hakutyo"); }
        bool InSwimsuit() const { return Wears("Swim") || Wears("swim"); }
    };
    // The player's body (not a trigger collider) with its state; false for anything else.
    static bool ReadEntrant(const engine::Collider& other, Entrant& out);

    int m_trophy = 0;

private:
    void BalletEntry(const Entrant& who);
};

}  // namespace game
