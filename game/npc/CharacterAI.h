#pragma once
// The behaviour component of an NPC. Only the movement state, the target, the attackers and the
// defended character that the status record uses are here; the NPC behaviour work completes it.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game {

class CharacterAI : public engine::Component {
    KV_COMPONENT(CharacterAI, engine::Component)
public:
    enum class MoveMode {
        None = 0,
        Idle,
        Sleep,
        Die,
        Seach,
        Chase,
        Attack,
        Goto,
        Defend,
        Guard,
        PathMotion,
        Return,
        Action,
        Itagaki,
        Goumon_Kousoku,
        SitMySeat,
        Runaway,
        GotoSeatAuto,
        Pannic,
        Stop,
        GotoHome,
        GotoClub,
        SitClubSeat,
    };
    static constexpr size_t kAttackerCount = 4;

    static void Reflect(engine::Reflector<CharacterAI>& r);

    void ChangeMoveMode(MoveMode mode) { isMoveMode = mode; }
    // The newest attacker, or null.
    engine::GameObject* GetAttacker() const { return Attackers[0].get(); }
    void AttackerReset() { Attackers = {}; }
    // Remembers an attacker, newest first.
    void AddAttacker(engine::GameObject* attacker);
    // The mood marks come with the NPC behaviour; kept as a counted hook until then.
    void CheckMoodParticle() { ++MoodChecks; }

    MoveMode isMoveMode = MoveMode::Idle;
    engine::Ref<engine::Transform> Agent_Target;
    engine::Ref<engine::GameObject> DefendCharacter;
    std::array<engine::Ref<engine::GameObject>, kAttackerCount> Attackers{};
    int MoodChecks = 0;
};

}  // namespace game
