// How an NPC reacts to a hit, keeps its attackers, fights, flees and warns the NPCs around it.
// Distances are squared, except the radius of the alert sphere.
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/anim/LookAtIK.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/PlayerInput.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "game/character/CharacterStatus.h"
#include "game/character/rig/AIAgent.h"
#include "game/character/rig/Ability.h"
#include "game/character/rig/Health.h"
#include "game/character/rig/Inventory.h"
#include "game/character/rig/Item.h"
#include "game/character/rig/ItemHandler.h"
#include "game/character/rig/RigidbodyCharacterController.h"
#include "game/conversation/ChatEvent.h"
#include "game/conversation/SpeechLines.h"
#include "game/core/SystemManager.h"
#include "game/npc/AI_MovePointManager.h"
#include "game/npc/CharacterAI.h"
#include "game/world/PoliceManager.h"

namespace game {

namespace {

using Move = CharacterAI::MoveMode;
using Action = CharacterAI::ActionMode;
using Kind = PlayerRig::Item::ItemKind;

// The comparison is strict: at exactly 85 health a friend's hit is no longer forgiven.
constexpr float kForgiveAboveHealth = 85;
constexpr float kReactDelay = 1;
constexpr float kReactDelayRagdoll = 4;
constexpr float kAlertDelay = 0.2f;
constexpr float kAlertRadius = 25;
constexpr float kAlertHeight = 1.8f;
constexpr int kAlertLikeLimit = 10;
// These limits are compared with squared distances: 1.8 is about 1.34 units, 500 about 22.4 and
// 3000 about 54.8.
constexpr float kMeleeRange = 1.8f;
constexpr float kGunRange = 500;
constexpr float kSniperRange = 3000;
// About 4.5 units, while the limit below is about 1.4. Between the two an NPC keeps the weapon it
// holds, as long as a firearm has rounds, so small movements don't make it switch back and forth.
constexpr float kSwitchFromMelee = 20;
constexpr float kTooCloseForGun = 2;
constexpr float kAttackWaitAfterHit = 0.5f;
// A plain length, not a squared one, because the raycast takes it directly.
constexpr float kSniperRayLength = 3;
constexpr float kFleeSpeed = 3;
// Squared as well: a flight point closer than about 4.5 units is passed over, and about 1.4 units
// counts as arrived.
constexpr float kFlightNear = 20;
constexpr float kArrived = 2;
constexpr float kDuckingOffDelay = 1;
constexpr float kCryDistance = 5;
constexpr float kSurpriseDistance = 10;

bool Contains(std::string_view text, std::string_view word) {
    return text.find(word) != std::string_view::npos;
}

void Say(ChatEvent* chat, std::string_view key, float distance) {
    if (chat) chat->Chat(SpeechLines::Chat(key), distance);
}

void CountInBattle(CharacterAI& ai, bool add) {
    if (SystemManager* world = SystemManager::Instance()) world->BattleCntAdd(&ai.gameObject(), add);
}

// This character's liking of another by the other's record (0 for none or an ID outside the table).
int LikeOf(const CharacterStatus* own, const engine::GameObject& other) {
    const CharacterStatus* record = other.GetComponent<CharacterStatus>();
    // The 0 returned here works as neutral for both callers: OnDamage forgives only above 0, and
    // AlertReceive attacks up to kAlertLikeLimit.
    if (!own || !record || record->ID == -1) return 0;
    return SpeechLines::Like(*own, record->ID);
}

}  // namespace

float CharacterAI::SqrDistance(const engine::Vec3& a, const engine::Vec3& b) {
    const engine::Vec3 d = a - b;
    // No square root is taken, so callers compare with squared limits: an offset of (3, 0, 4)
    // gives 25, not 5.
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

bool CharacterAI::IsAlive(const engine::GameObject& chara) {
    const PlayerRig::Health* health = chara.GetComponent<PlayerRig::Health>();
    // A character without a Health component counts as alive, so AttackerCheck keeps it in the
    // list.
    return !health || health->m_CurrentHealth > 0;
}

// ---- The attacker list ----

void CharacterAI::AttackerAdd(engine::GameObject* attacker) {
    // Identity is judged by name, so another object with the same name is refused too. A null
    // attacker passes this test and pushes an empty slot in front.
    if (attacker && attacker->name() == gameObject().name()) return;
    // Copying runs from the back, since running forward would spread slot 0 over the whole list.
    // Adding E to [A, B, C, D] gives [E, A, B, C], and the oldest entry falls out.
    for (size_t i = kAttackerCount - 1; i > 0; --i) m_Attacker[i] = m_Attacker[i - 1];
    m_Attacker[0] = attacker;
}

void CharacterAI::AttackerReset() {
    // Only an NPC that fought can stand in the battle list; telling the counter about any other would
    // only restart the main music over the park's or an event's.
    bool fought = isAttacker();
    // Must be read before the list is emptied on the next line. A single filled slot is enough,
    // even if the NPC is not in attacker mode.
    for (const auto& attacker : m_Attacker) fought = fought || attacker;
    m_Attacker = {};
    if (fought) CountInBattle(*this, false);
}

void CharacterAI::AttackerCheck() {
    for (size_t i = 0; i < kAttackerCount; ++i) {
        engine::GameObject* attacker = m_Attacker[i].get();
        // Empty slots, living attackers and anyone with a PlayerInput are kept, so a dead player
        // stays listed.
        if (!attacker || IsAlive(*attacker) || attacker->GetComponent<engine::PlayerInput>()) continue;
        if (attacker->CompareTag("Enemy")) CountInBattle(*this, false);
        // The next slot moves up and also keeps its own copy: [dead X, Y, Z, -] becomes [Y, Y, Z, -].
        m_Attacker[i] = i + 1 < kAttackerCount ? m_Attacker[i + 1] : engine::Ref<engine::GameObject>();
    }
    // A sniper whose front slot is empty falls back to the world's current character and so keeps
    // a target.
    if (isSniper && !m_Attacker[0]) {
        if (const SystemManager* world = SystemManager::Instance()) m_Attacker[0] = world->m_Character;
    }
}

void CharacterAI::SetAttacker0(engine::GameObject* gobj) {
    // Overwrites the front slot without shifting the others, unlike AttackerAdd. Null clears both
    // the slot and the navigation target.
    m_Attacker[0] = gobj;
    Agent_Target = gobj ? &gobj->transform() : nullptr;
}

// ---- A hit ----

void CharacterAI::OnDamage(engine::GameObject* attacker) {
    if (!attacker) return;
    const bool dead = HealthNow() <= 0;
    // The events run before the friendly-fire and forgiveness tests, so a hit that causes no
    // reaction still triggers them.
    if (!dead && EventOnDamage) engine::UiCall::RunAll(m_Event, engine::Value(0), *this);
    if (dead && EventOnDeath) engine::UiCall::RunAll(m_EventDeath, engine::Value(0), *this);
    if (!FriendlyFire && CompareTag("Enemy") && attacker->CompareTag("Enemy")) return;
    // RevengeCheck reads HasWeapon, so the weapon check comes directly before it, here and in
    // AlertReceive.
    HasWeaponCheck();
    const bool revenge = RevengeCheck();
    // A forgiven hit returns from inside this block and therefore also skips the police call and
    // the alert at the end.
    if (!dead) {
        // A friend's knock is forgiven while the NPC is still well.
        if (LikeOf(m_CharacterStatus.get(), *attacker) > 0 && HealthNow() > kForgiveAboveHealth) return;
        AttackerAdd(attacker);
        // Only a fighter takes the attacker as its navigation target. One that flees gets its
        // destination later, in RunawayFirstStep.
        if (revenge) Agent_Target = &attacker->transform();
        // A ragdoll gets 4 s instead of 1 s before the reaction starts. Attack does nothing while
        // the body is a ragdoll.
        const float delay = IsRagdoll() ? kReactDelayRagdoll : kReactDelay;
        if (revenge) {
            // The move mode changes at once, while the attacker purpose and the collider restore
            // wait for the delayed AttackerStart.
            ChangeMoveMode(Move::Attack);
            Invoke(&CharacterAI::AttackerStart, delay);
        } else {
            Patrol = false;
            Invoke(&CharacterAI::RunawayStart, delay);
        }
    }
    // Reached on a killing hit too, so the death of such a character also sets the chase going.
    if (Contains(gameObject().name(), "Keikan")) {
        if (PoliceManager* police = PoliceManager::Instance()) police->KeikanChase(true, attacker);
    }
    // Delayed and without arguments: AlertCol reads the attacker from the list when it runs, not
    // from this hit.
    Invoke(&CharacterAI::AlertColInvoke, kAlertDelay);
}

bool CharacterAI::RevengeCheck() {
    // Being unarmed outweighs the rest: without a weapon even an aggressive or vengeful NPC flees.
    // With one, any single condition below is enough.
    if (!HasWeapon) return false;
    const CharacterStatus* status = m_CharacterStatus.get();
    if (!status) return false;
    return status->isPersonality == CharacterStatus::Personality::Kougeki || status->isMood < 0 || status->Revenge;
}

void CharacterAI::AttackerStart() {
    isPurposeMode = PurposeMode::Attacker;
    // Defend treats an attack as busy only while AttackTime is below its limit, so each new fight
    // starts that window again.
    AttackTime = 0;
    // The flag marks colliders that are still switched off from sitting. Clearing it keeps a later
    // reaction from repeating the restore.
    if (SitDisableColFlag) {
        ActiveCol(true);
        SitDisableColFlag = false;
    }
}

void CharacterAI::RunawayStart() {
    ChangeMoveMode(Move::Runaway);
    WalkStop = false;
    if (SitDisableColFlag) {
        ActiveCol(true);
        SitDisableColFlag = false;
    }
    LoopControl = false;
    LoopControlBai = 1;
    // Raises a slow pace without lowering a fast one: 1 becomes 3, while 4 stays 4.
    if (Speed < kFleeSpeed) Speed = kFleeSpeed;
}

void CharacterAI::BattleBGMCheck() {
    const engine::Transform* target = Agent_Target.get();
    const SystemManager* world = SystemManager::Instance();
    if (!target || !world || !world->m_Character || HealthNow() <= 0) return;
    // Only a living NPC that targets the current character by name is added to the battle count.
    // Fights between NPCs are left out.
    if (target->gameObject().name() != world->m_Character->name()) return;
    CountInBattle(*this, true);
}

// ---- One attack attempt ----

void CharacterAI::Attack() {
    // The wait must be exceeded, not just reached. With AttackWait 0.5, waitcnt 0 and steps of
    // 0.25 s, three calls only add time and the fourth, at 0.75, tries an attack. A dead NPC never
    // gets past this.
    if (!(waitcnt > AttackWait) || HealthNow() <= 0) {
        AttackTime += engine::Time::deltaTime();
        waitcnt += engine::Time::deltaTime();
        return;
    }
    // waitcnt is left as it is, so the attempt comes on the first call after the ragdoll ends.
    if (IsRagdoll()) return;
    // Dead attackers have to be dropped before the current one is read on the next line.
    AttackerCheck();
    engine::GameObject* attacker = GetAttacker();
    if (!attacker) {
        // With nobody left to fight, a queued mode is resumed once, such as the Defend mode an
        // escort queues. Otherwise the NPC goes back to walking.
        if (nextMoveMode != Move::None) {
            ChangeMoveMode(nextMoveMode);
            nextMoveMode = Move::None;
        } else {
            ChangeMoveMode(Move::Goto);
        }
        waitcnt = 0;
        return;
    }
    // Turning comes first because the sniper's ray below follows the NPC's forward direction.
    FaceAndAim(*attacker);
    const float sqr = SqrDistance(attacker->transform().position(), transform().position());
    int rounds = 0;
    // Sets ShootableWeaponFlag, which selects the range limit below, so it cannot move after that
    // test.
    ChooseWeapon(sqr, rounds);
    if (isSniper) {
        const engine::Vec3 from = transform().position() + transform().up();
        // Something on the Default layer within 3 units in front blocks the sniper's shot. The
        // mask is one bit shifted by the layer's index, and trigger colliders don't block.
        if (engine::Physics::Raycast(from, transform().forward(), m_RaycastHit, kSniperRayLength,
                                     1 << engine::Layers::NameToLayer("Default"),
                                     engine::QueryTriggerInteraction::Ignore)) {
            waitcnt = 0;
            return;
        }
    }
    const bool gun = ShootableWeaponFlag;
    // At a squared distance of 400 a firearm is used where the NPC stands, while a melee weapon
    // sends it into the chase. A sniper holding a melee weapon is bound by the melee limit too.
    if ((!gun && sqr > kMeleeRange) || (gun && !isSniper && sqr > kGunRange) || (isSniper && sqr > kSniperRange)) {
        Agent_Target = &attacker->transform();
        ChangeMoveMode(Move::Chase);
        waitcnt = 0;
        return;
    }
    PlayerRig::ItemHandler* handler = GetComponent<PlayerRig::ItemHandler>();
    // A failed use keeps the former AttackWait, but waitcnt restarts either way, so failed
    // attempts are spaced out as well.
    if (handler && handler->TryUseItem(Kind::Primary)) AttackWait = kAttackWaitAfterHit;
    waitcnt = 0;
}

void CharacterAI::FaceAndAim(engine::GameObject& attacker) {
    engine::Vec3 ahead = attacker.transform().position() - transform().position();
    // Dropping the height keeps the NPC upright when the attacker stands higher or lower.
    ahead.y = 0;
    // Directly above or below the attacker no direction is left, and a rotation cannot be built
    // from a zero vector, so the old one stays.
    if (ahead.x != 0 || ahead.z != 0) transform().setRotation(engine::math::LookRotation(ahead));
    engine::Animator* animator = attacker.GetComponent<engine::Animator>();
    // Without an animator there are no bones to look or aim at, so the NPC has only turned.
    if (!animator) return;
    if (engine::LookAtIK* solver = m_LookAtSolver.get()) {
        solver->SetTarget(animator->GetBoneTransform(HeadBone));
        solver->setEnabled(true);
    }
    if (PlayerRig::AIAgent* agent = m_AIAgent.get()) {
        engine::Transform* chest = animator->GetBoneTransform(ChestBone);
        // The chest is the preferred aim point. A skeleton without that bone is aimed at through
        // the attacker's own object.
        agent->SetTarget(chest ? &chest->gameObject() : &attacker);
        if (PlayerRig::RigidbodyCharacterController* controller = m_RigidbodyCC.get()) controller->SetAim(true);
        if (engine::Component* ik = m_CharacterIK.get()) ik->setEnabled(true);
    }
}

// Picks the weapon for the distance; `rounds` is the firearm's ammunition left.
void CharacterAI::ChooseWeapon(float sqr, int& rounds) {
    PlayerRig::Inventory* inventory = m_Inventory.get();
    // Cleared before the inventory test, so an NPC without an inventory is judged by the melee
    // range.
    ShootableWeaponFlag = false;
    if (!inventory) return;
    // The list is a member reused on every attempt. clear() keeps its capacity, so the reserve
    // normally happens once and later attempts need no new memory.
    if (heldItems_.capacity() < kAttackerCount * 4) heldItems_.reserve(kAttackerCount * 4);
    heldItems_.clear();
    inventory->GetAvailableItems(heldItems_);
    // Applies only with empty hands, and only the first item is considered: it must be of the
    // Primary kind with a count of at least 1.
    if (!inventory->GetCurrentItem(Kind::Primary) && !heldItems_.empty()) {
        const std::string& first = heldItems_.front();
        const PlayerRig::Item* item = inventory->GetItem(first);
        if (item && item->m_Kind == Kind::Primary &&
            inventory->GetItemCount(first, true) + inventory->GetItemCount(first, false) >= 1)
            inventory->EquipItem(first);
    }
    const PlayerRig::Item* current = inventory->GetCurrentItem(Kind::Primary);
    if (current) {
        const std::string& item = current->ItemName();
        const std::string& object = current->gameObject().name();
        // Two words are looked for in the item's name and two in its object's name, all
        // case-sensitive. A firearm whose names hold none of them is treated as melee.
        ShootableWeaponFlag = Contains(item, "Pistol") || Contains(item, "Rifle") || Contains(object, "Shot") ||
                              Contains(object, "Rocket");
        // Both of the inventory's counts are added, so 0 rounds means that neither has anything
        // left.
        if (ShootableWeaponFlag) rounds = inventory->GetRounds(item, true) + inventory->GetRounds(item, false);
    }
    // Attack uses the weapon through this handler, so it has to be enabled before TryUseItem is
    // reached.
    if (PlayerRig::ItemHandler* handler = GetComponent<PlayerRig::ItemHandler>(); handler && !handler->enabled())
        handler->setEnabled(true);
    if (heldItems_.size() < 2) return;
    const CharacterStatus* status = m_CharacterStatus.get();
    const bool melee = status && status->m_MeleeWeapon;
    // At a squared distance of 25 a melee weapon is swapped. At 1 a firearm is swapped if the
    // character has a melee weapon. At 10 both stay, unless the firearm is out of rounds.
    if (!ShootableWeaponFlag && sqr > kSwitchFromMelee) {
        inventory->SwitchItem(true, true);
    } else if (ShootableWeaponFlag && melee && (rounds == 0 || sqr < kTooCloseForGun)) {
        inventory->SwitchItem(true, true);
    }
}

// ---- Flight ----

void CharacterAI::Runaway() {
    engine::NavMeshAgent* agent = m_Agent.get();
    if (!agent) return;
    agent->speed = kFleeSpeed;
    // The first call sets up the flight and returns. Later calls watch the duck, the agent and the
    // arrival.
    if (!RunawayStartFlag) {
        RunawayFirstStep();
        return;
    }
    // The duck ends 1 s after the path is found; one call in the queue is enough (asking on every
    // step would pile up a call per fleeing NPC and step).
    if (agent->enabled() && agent->hasPath() && !agent->pathPending() && isDucking &&
        !IsInvoking(&CharacterAI::DuckingOFF))
        Invoke(&CharacterAI::DuckingOFF, kDuckingOffDelay);
    if (!agent->enabled()) NavMeshSwitch();
    const engine::Transform* target = Agent_Target.get();
    if (target && SqrDistance(target->position(), transform().position()) < kArrived) RunawayArrive();
}

void CharacterAI::RunawayFirstStep() {
    // Set before anything else so that the setup runs once per flight, even if no destination is
    // found.
    RunawayStartFlag = true;
    // Has to precede the ducking animation started further down, which it would otherwise stop.
    if (PlayerRig::RigidbodyCharacterController* controller = m_RigidbodyCC.get()) controller->TryStopAllAbilities();
    Patrol = false;
    isActionMode = Action::None;
    // The flight is a walk of its own: an arrival left from an earlier walk (a seat) must not start
    // the queued going-home at once, on the spot; and a body left kinematic by that walk must walk.
    MoveComplite = false;
    NavMeshSwitch();
    const CharacterStatus* status = m_CharacterStatus.get();
    engine::Transform* home = status ? status->HomePoint.get() : nullptr;
    // A home whose name contains either of these words is not used as a refuge, and the flight
    // goes to a flight point instead.
    const bool goHome = home && engine::Random::Range(0, 3) <= 2 &&
                        !Contains(home->gameObject().name(), "N_BiruBigGenkan") &&
                        !Contains(home->gameObject().name(), "Apart");
    if (goHome) {
        NavMeshStart(home);
        nextMoveMode = Move::Action;
        nextActionMode = Action::SleepDiss;
    } else {
        nextActionMode = Action::Ducking;
        // Without a point no walk is started, yet the cry and the ducking below still follow.
        if (engine::Transform* point = PickFlightPoint()) NavMeshStart(point);
    }
    if (ChatEvent* chat = m_chatEvent.get()) {
        Say(chat, "Heeelp!!", kCryDistance);
        if (status && status->Sex == 0) chat->str_Aisatu = SpeechLines::Chat("Nooooo!!");
        if (status && status->Sex == 1) chat->str_Aisatu = SpeechLines::Chat("What's!?");
        Speed = kFleeSpeed;
    }
    if (PlayerRig::RigidbodyCharacterController* controller = m_RigidbodyCC.get())
        controller->TryStartGenericAnime("Ducking", "Ducking", false, true, false);
    // Runaway tests this flag to queue the end of the duck once the path is ready.
    isDucking = true;
}

// Flight point 0 one time in three, else point 1; the other one when this one is close.
engine::Transform* CharacterAI::PickFlightPoint() {
    const AI_MovePointManager* points = AI_MovePointManager::Instance();
    const int count = points ? static_cast<int>(points->RunawayPoint.size()) : 0;
    // Point 0 is required: when it is missing, nothing is returned even if point 1 exists.
    if (count == 0 || !points->RunawayPointAt(0)) {
        if (!noFlightPointReported_) engine::LogWarning("{}: no flight point to run to", gameObject().name());
        // Limits the warning to one for each NPC, as the flag is not cleared here.
        noFlightPointReported_ = true;
        return nullptr;
    }
    const int draw = engine::Random::Range(0, 2);
    if (count < 2 || !points->RunawayPointAt(1)) return points->RunawayPointAt(0);
    int pick = draw == 0 ? 0 : 1;
    engine::Transform* point = points->RunawayPointAt(pick);
    // 1 - pick swaps the index, 0 to 1 and 1 to 0. The distance of the second choice is not
    // tested, so an NPC close to both still gets one.
    if (SqrDistance(point->position(), transform().position()) < kFlightNear) point = points->RunawayPointAt(1 - pick);
    return point;
}

void CharacterAI::RunawayArrive() {
    const engine::Transform* target = Agent_Target.get();
    engine::GameObject* attacker = GetAttacker();
    // The report needs both an arrival at a place named with this word and a newest attacker
    // tagged Player. Other arrivals just end the flight.
    if (target && Contains(target->gameObject().name(), "Kouban") && attacker && attacker->CompareTag("Player")) {
        if (PoliceManager* police = PoliceManager::Instance()) {
            // The result decides the outcome: true tells the player about the report, false goes
            // on to PoliceDie.
            if (police->KeikanChase(false, attacker)) {
                if (SystemManager* world = SystemManager::Instance())
                    world->MessageAdd(SpeechLines::Key("警察に通報された！注意！"));
            } else {
                police->PoliceDie(GetAttacker());
            }
        }
    }
    // The flight mode is left before the completion check, whether or not anything was reported.
    ChangeMoveMode(Move::None);
    CheckComplite();
}

void CharacterAI::DuckingOFF() {
    if (PlayerRig::RigidbodyCharacterController* controller = m_RigidbodyCC.get()) controller->TryStopGenericAnime();
    // Cleared even without a controller, otherwise Runaway would keep queueing this call.
    isDucking = false;
}

// ---- Alerts ----

void CharacterAI::AlertColInvoke() {
    // This is the layer name, not the tag: AlertCol gathers bodies on this layer and then passes
    // over those tagged Player.
    AlertCol(kAlertRadius, "Player");
}

void CharacterAI::AlertCol(float radius, const std::string& layer) {
    const engine::Vec3 center = transform().position() + engine::Vec3(0, kAlertHeight, 0);
    // Only the first `found` entries of Colbuffer belong to this search. Anything beyond may be
    // left from an earlier one.
    const int found = CollectAround(center, radius, layer);
    engine::GameObject* attacker = GetAttacker();
    for (int i = 0; i < found; ++i) {
        engine::Collider* col = Colbuffer[static_cast<size_t>(i)].get();
        if (!col || col->gameObject().CompareTag("Player")) continue;
        if (CharacterAI* other = col->gameObject().GetComponent<CharacterAI>())
            other->AlertReceive(attacker, &gameObject());
    }
}

void CharacterAI::AlertReceive(engine::GameObject* attacker, engine::GameObject* sender) {
    if (!attacker) return;
    if (CompareTag("Enemy") && attacker->CompareTag("Enemy")) return;
    // An enemy's alert counts only when its attacker is an enemy as well. Together with the line
    // above, enemies don't rally others against the player.
    if (sender && sender->CompareTag("Enemy") && !attacker->CompareTag("Enemy")) return;
    if (Contains(gameObject().name(), "Keikan") && Contains(attacker->name(), "Keikan")) return;
    // An NPC whose newest attacker is the sender itself does not come to the sender's help.
    if (const engine::GameObject* newest = GetAttacker(); newest && sender && newest->name() == sender->name()) return;
    HasWeaponCheck();
    ChatEvent* chat = m_chatEvent.get();
    const CharacterStatus* status = m_CharacterStatus.get();
    const bool girl = status && status->Sex != 0;
    if (RevengeCheck()) {
        AttackerAdd(attacker);
        // A seated NPC has to leave its seat before the attack mode can move it.
        if (PlayerRig::Ability* sit = m_Sit.get(); sit && sit->m_Active) {
            sit->StopAbility();
            if (PlayerRig::RigidbodyCharacterController* controller = m_RigidbodyCC.get())
                controller->TryStopAllAbilities();
        }
        const CharacterStatus* record = attacker->GetComponent<CharacterStatus>();
        // A liking of 10 still leads to an attack, while 11 only records the attacker. An attacker
        // without a usable record is attacked.
        if (!record || record->ID == -1 || LikeOf(status, *attacker) <= kAlertLikeLimit) {
            isPurposeMode = PurposeMode::Attacker;
            ChangeMoveMode(Move::Attack);
        }
        if (chat) {
            Say(chat, "Cut it out!", kCryDistance);
            chat->str_Aisatu = SpeechLines::Chat(girl ? "How dare you!" : "Oh, you wanna go!?");
            Speed = 1;
            if (engine::NavMeshAgent* agent = m_Agent.get()) agent->speed = kFleeSpeed;
        }
        return;
    }
    // Flight needs an agent, and an NPC already running is left alone so that repeated alerts
    // don't restart its flight.
    if (!m_Agent || isMoveMode == Move::Runaway) return;
    if (chat) {
        chat->Chat("！？", kSurpriseDistance);
        chat->str_Aisatu = SpeechLines::Chat("！？");
    }
    // Recorded for fleeing NPCs too, because RunawayArrive reads the attacker to decide on a
    // report.
    AttackerAdd(attacker);
    ChangeMoveMode(Move::Runaway);
    WalkStop = false;
    Speed = 1;
}

}  // namespace game
