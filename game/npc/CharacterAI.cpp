#include "game/npc/CharacterAI.h"

namespace game {

KV_ENUM(game::CharacterAI::MoveMode, "None", "Idle", "Sleep", "Die", "Seach", "Chase", "Attack", "Goto", "Defend",
        "Guard", "PathMotion", "Return", "Action", "Itagaki", "Goumon_Kousoku", "SitMySeat", "Runaway", "GotoSeatAuto",
        "Pannic", "Stop", "GotoHome", "GotoClub", "SitClubSeat");

KV_REGISTER_COMPONENT(CharacterAI);

void CharacterAI::Reflect(engine::Reflector<CharacterAI>& r) {
    r.field("isMoveMode", &CharacterAI::isMoveMode)
        .field("Agent_Target", &CharacterAI::Agent_Target)
        .field("DefendCharacter", &CharacterAI::DefendCharacter)
        .method("CheckMoodParticle", &CharacterAI::CheckMoodParticle);
}

void CharacterAI::AddAttacker(engine::GameObject* attacker) {
    for (size_t i = kAttackerCount - 1; i > 0; --i) Attackers[i] = Attackers[i - 1];
    Attackers[0] = attacker;
}

}  // namespace game
