// How an NPC notices the characters that come near it: contacts of the body's own trigger volume and
// of its small, middle and big sensing volumes (CharacterAI_SubTrigger). Distances are squared.
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/anim/LookAtIK.h"
#include "engine/anim/SplineMove.h"
#include "engine/core/Layers.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/CharacterStatus.h"
#include "game/character/rig/AIAgent.h"
#include "game/character/rig/Ability.h"
#include "game/conversation/ChatEvent.h"
#include "game/core/SystemManager.h"
#include "game/npc/BoneScriptAnimation.h"
#include "game/npc/CharacterAI.h"
#include "game/npc/IsRendered.h"

namespace game {

namespace {

using Move = CharacterAI::MoveMode;
using Role = CharacterAI::PurposeMode;
using Tag = CharacterAI::tagID;

// Squared, so the two places may differ by about 0.00001 units: in effect the same point.
constexpr float kSamePlace = 1e-10f;

bool Fights(Role role) {
    return role == Role::Defender || role == Role::Attacker;
}

}  // namespace

// Matches the exact tag text. Other tags, such as WalkStop, give None, and the contact handlers
// below ignore those.
CharacterAI::tagID CharacterAI::GetTagID(std::string_view tag) {
    if (tag == "Player") return Tag::Player;
    if (tag == "Character 1") return Tag::Character1;
    if (tag == "Character 2") return Tag::Character2;
    if (tag == "Enemy") return Tag::Enemy;
    if (tag == "Point") return Tag::Point;
    return Tag::None;
}

// ---- The body's own trigger volume ----

void CharacterAI::OnTriggerEnter(engine::Collider& other) {
    SenseEnterSmall(other);
    const int sitLayer = engine::Layers::NameToLayer("Sit");
    // NameToLayer gives a negative number for an unknown name, which must not count as a match.
    if (other.gameObject().layer() == sitLayer && sitLayer >= 0) {
        if (PlayerRig::Ability* sit = m_Sit.get()) sit->setEnabled(true);
        engine::CapsuleCollider* capsule = m_CapsuleCollider.get();
        // SitSeatAuto sets the flag, so a body merely passing a seat keeps its collider.
        if (SitDisableColFlag && capsule && capsule->enabled()) ActiveCol(false);
    }
    if (other.gameObject().CompareTag("WalkStop")) {
        const Move m = isMoveMode;
        // An NPC that is chasing, attacking, fleeing or panicking runs through a stop zone; in the
        // other modes the zone halts it. Leaving the zone clears the flag in each mode.
        if (m != Move::Chase && m != Move::Attack && m != Move::Runaway && m != Move::Pannic) WalkStop = true;
    }
}

void CharacterAI::OnTriggerExit(engine::Collider& other) {
    // While quietExits_ is above 0 exits are ignored, so neither the fight nor WalkStop reacts to
    // them.
    if (!enabled() || quietExits_ > 0) return;
    SenseExitSmall(other);
    if (other.gameObject().CompareTag("WalkStop")) WalkStop = false;
}

// ---- Contacts ----

void CharacterAI::SenseEnterSmall(engine::Collider& col) {
    engine::GameObject& other = col.gameObject();
    if (CompareTag("Player")) {
        // A playable body lets the NPC it walks into feel it.
        if (!other.CompareTag("Enemy") && !other.CompareTag("Character 1") && !other.CompareTag("Character 2")) return;
        CharacterAI* ai = other.GetComponent<CharacterAI>();
        // Passes the player's own capsule to the NPC, whose handler then sees a contact with the
        // player. It does not bounce back, since the NPC does not carry the Player tag.
        if (ai && ai != this && m_CapsuleCollider) ai->SenseEnterSmall(*m_CapsuleCollider);
    }
    // Sensing volumes of others are triggers and are skipped, so only solid bodies count as
    // contacts.
    if (col.isTrigger || !enabled()) return;
    const Tag tag = GetTagID(other.tag());
    if (tag == Tag::None) return;
    // Stands before the role checks, so NPCs that do not fight also react to the player.
    if (tag == Tag::Player) CheckMoodParticle();
    if (Fights(isPurposeMode)) {
        const engine::Transform* target = Agent_Target.get();
        // A returning fighter is back when the point it touches is the very one it was heading
        // for.
        if (tag == Tag::Point && isMoveMode == Move::Return && target &&
            SqrDistance(other.transform().position(), target->position()) < kSamePlace)
            NavReturned = true;
    } else if (isMoveMode != Move::Defend && isMoveMode != Move::Attack) {
        return;
    }
    // A fight starts only when exactly one of the two is an enemy.
    const bool otherEnemy = other.CompareTag("Enemy");
    const bool selfEnemy = CompareTag("Enemy");
    // A Character 1 touching the player stops here, as do two enemies; an enemy touching either
    // goes on to fight.
    if (!(otherEnemy || selfEnemy) || tag == Tag::Point || (otherEnemy && selfEnemy)) return;
    AttackerAdd(&other);
    ChangeMoveMode(Move::Attack);
    AttackTime = 0;
    Agent_Target = &other.transform();
    NavMeshSwitch();
    // The old path led to the former goal and would keep pulling the NPC there.
    if (engine::NavMeshAgent* agent = m_Agent.get(); agent && agent->hasPath()) agent->ResetPath();
    // A fully frozen body could not move to fight; freezing just the rotation lets it move without
    // tipping over.
    if (engine::Rigidbody* body = m_Rigidbody.get();
        body && body->constraints == engine::RigidbodyConstraints::FreezeAll)
        body->constraints = engine::RigidbodyConstraints::FreezeRotation;
}

void CharacterAI::SenseEnterMiddle(engine::Collider& col) {
    ChaseTriggerEnter(col);
}

// Reacts to a living character coming into the middle volume. Enemies with a fighting or catching
// role attack at once, others with those roles merely watch an approaching enemy, and the
// remaining roles turn to whoever comes. Those who get past the checks share the last part: stop
// the spline, look at the head and allow chatting.
void CharacterAI::ChaseTriggerEnter(engine::Collider& col) {
    engine::GameObject& other = col.gameObject();
    const Tag tag = GetTagID(other.tag());
    if (!enabled() || tag == Tag::None || tag == Tag::Point || HealthNow() <= 0 || !IsAlive(other)) return;
    const bool rendered = m_IsRendered && m_IsRendered->_isRendered;
    if (Fights(isPurposeMode) || isPurposeMode == Role::Catcher) {
        if (!CompareTag("Enemy")) {
            // It only looks at an enemy coming near.
            if (!other.CompareTag("Enemy") || isMoveMode == Move::Attack || isMoveMode == Move::Defend) return;
        } else {
            // Enemies pass over Character 2 and other enemies here.
            if (tag != Tag::Player && tag != Tag::Character1) return;
            if (SystemManager* world = SystemManager::Instance()) world->BattleCntAdd(&gameObject(), true);
            Agent_Target = &other.transform();
            ChangeMoveMode(Move::Attack);
            // Ends a running patrol too, since Itagaki returns at once when Patrol is off.
            Patrol = false;
            if (rendered) {
                CharaView(true);
                if (engine::NavMeshAgent* agent = m_Agent.get()) {
                    agent->setEnabled(true);
                    // The agent is asked again after being switched on, so the bridge does not run
                    // without a working agent.
                    if (agent->enabled() && m_naveMeshAgentBridge) m_naveMeshAgentBridge->setEnabled(true);
                }
            }
        }
    } else if (rendered) {
        CharaView(true);
    }
    if (rendered && BoneScriptAnimeAttached && m_BoneScriptAnimation) m_BoneScriptAnimation->setEnabled(false);
    if (engine::SplineMove* mover = m_spmove.get()) mover->Stop();
    if (engine::Component* bridge = m_LookAtBridge.get()) bridge->setEnabled(true);
    if (engine::LookAtIK* solver = m_LookAtSolver.get()) {
        // If the other has no Animator, the solver is still enabled but keeps its earlier target.
        if (engine::Animator* animator = other.GetComponent<engine::Animator>())
            solver->SetTarget(animator->GetBoneTransform(HeadBone));
        solver->setEnabled(true);
    }
    if (ChatEvent* chat = m_chatEvent.get()) chat->setEnabled(true);
}

void CharacterAI::SenseExitSmall(engine::Collider& col) {
    engine::GameObject& other = col.gameObject();
    // Tells the enemy that this body has left it, before the checks on this NPC's own state. The
    // enemy's handler skips this step, so the call does not come back.
    if (!CompareTag("Enemy") && other.CompareTag("Enemy")) {
        CharacterAI* ai = other.GetComponent<CharacterAI>();
        if (ai && ai != this && m_CapsuleCollider) ai->SenseExitSmall(*m_CapsuleCollider);
    }
    const Tag tag = GetTagID(other.tag());
    if (col.isTrigger || !enabled() || tag == Tag::None || tag == Tag::Point) return;
    if (!Fights(isPurposeMode) || isMoveMode != Move::Attack) return;
    // The newest attacker walking away is chased.
    if (GetAttacker() == &other && IsAlive(other)) nextMoveMode = Move::Chase;
}

// Matters only to a defender guarding a character: when that character leaves the volume, the
// defender no longer counts as back at its side.
void CharacterAI::SenseExitMiddle(engine::Collider& col) {
    if (isPurposeMode == Role::Defender && DefendHuman && DefendCharacter.get() == &col.gameObject())
        DefendReturned = false;
}

void CharacterAI::SenseExitBig(engine::Collider& col) {
    // Runs first, and its early returns do not affect the visibility report below.
    TriggerExit(col);
    const CharacterStatus* status = m_CharacterStatus.get();
    if (!status || !status->ActiveOnVisible) return;
    if (SystemManager* world = SystemManager::Instance()) world->CharacterUnVisible(&gameObject());
}

void CharacterAI::TriggerExit(engine::Collider& col) {
    const Tag tag = GetTagID(col.gameObject().tag());
    if (col.isTrigger || !enabled() || tag == Tag::None || tag == Tag::Point) return;
    // Only a living NPC with a spline mover takes this branch when the player leaves. A defender
    // goes back to its place unless it is in a path motion.
    if (HealthNow() > 0 && tag == Tag::Player && m_spmove) {
        if (isPurposeMode == Role::Defender && isMoveMode != Move::PathMotion) ChangeMoveMode(Move::Return);
    } else {
        // Character 1 leaving changes nothing, so the chat stays enabled; for the other tags that
        // get here it is switched off below.
        if (tag == Tag::Character1) return;
        if (tag == Tag::Enemy) {
            if (SystemManager* world = SystemManager::Instance()) world->BattleCntAdd(&gameObject(), false);
        }
    }
    if (ChatEvent* chat = m_chatEvent.get()) chat->setEnabled(false);
}

}  // namespace game
