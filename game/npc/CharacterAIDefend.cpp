// The escort: an NPC that follows a character, sits and lies down beside it, orders at a cafe table
// with it and, when it defends, fights its attackers. Distances are squared.
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "game/character/CharacterStatus.h"
#include "game/character/EatTrigger.h"
#include "game/character/ItemSub.h"
#include "game/character/SitObject.h"
#include "game/character/SleepObject.h"
#include "game/character/rig/Abilities/DriveRolvaneVehicle.h"
#include "game/character/rig/Abilities/Fall.h"
#include "game/character/rig/Abilities/GenericAction.h"
#include "game/character/rig/Abilities/Sit.h"
#include "game/character/rig/Abilities/Sleep.h"
#include "game/character/rig/RigidbodyCharacterController.h"
#include "game/conversation/ChatEvent.h"
#include "game/npc/CharacterAI.h"
#include "game/vehicles/CarAttack.h"
#include "game/vehicles/CarSitPoint.h"
#include "game/vehicles/VehicleController.h"

namespace game {

namespace {

using Move = CharacterAI::MoveMode;
using Role = CharacterAI::PurposeMode;
using Meal = PlayerRig::Abilities::GenericAction::Type;
using PlayerRig::Abilities::DriveRolvaneVehicle;
using PlayerRig::Abilities::Sit;
using PlayerRig::Abilities::Sleep;

// In seconds, compared with AttackTime, which grows during the waits between attacks.
constexpr float kAttackBusySeconds = 5;
// Squared: the escort boards from within about 4.5 units of the driver. The limit of 4 for seats
// and beds is 2 units, and the strike range of 3 about 1.7.
constexpr float kNearCar = 20;
constexpr float kInCarHearing = 2;
constexpr float kNearSeat = 4;
constexpr float kSearchRadius = 3;
constexpr float kStrikeRange = 3;

template <typename A>
A* AbilityOf(const engine::GameObject& chara) {
    const auto* controller = chara.GetComponent<PlayerRig::RigidbodyCharacterController>();
    // Null stands for both a missing controller and a missing ability, so callers need only one
    // test.
    return controller ? controller->GetAbility<A>() : nullptr;
}

}  // namespace

void CharacterAI::DefendStart(engine::GameObject* gobj) {
    if (!gobj) return;
    PatrolEnd = false;
    isPatroled = -1;
    MoveComplite = false;
    // Props from the former activity go back to the pool before the escort begins.
    WillDestroyObjReset();
    // Must come before the next line, which overwrites the purpose being saved.
    PurposeModeOriginal = isPurposeMode;
    isPurposeMode = PurposeMode::Defender;
    setEnabled(true);
    Agent_Target = &gobj->transform();
    ChangeMoveMode(MoveMode::Defend);
    DefendCharacter = gobj;
    // Defend does nothing until this is set.
    DefendHuman = true;
    NavMeshFlag = true;
    // A seated NPC has to get up, or it could not follow.
    if (PlayerRig::Ability* sit = m_Sit.get(); sit && sit->m_Active) sit->StopAbility();
}

void CharacterAI::Defend() {
    if (!DefendHuman) return;
    DefendLog("Defend 0 ");
    // An attack holds back the escort duties only between attempts and during its first 5 s. After
    // that, following takes priority again.
    const bool attacking = isMoveMode == Move::Attack && waitcnt > 0 && AttackTime < kAttackBusySeconds;
    engine::GameObject* escorted = DefendCharacter.get();
    if (!attacking && escorted) {
        // The return is queued once: testing nextMoveMode keeps later steps from switching the
        // navigation again while it is pending.
        if (isMoveMode != Move::Defend && !DefendReturned && nextMoveMode != Move::Defend) {
            nextMoveMode = Move::Defend;
            Agent_Target = &escorted->transform();
            NavMeshSwitch();
            DefendLog("Defend 守りに行くよ ");
        } else if (!DefendCar() && !DefendSeat()) {
            DefendBed();
        }
    }
    // From here on the escort fights, which it does only after it has returned to its charge.
    if (!DefendReturned || HealthNow() <= 0) return;
    AttackerCheck();
    engine::GameObject* attacker = GetAttacker();
    if (!attacker || !IsAlive(*attacker)) return;
    const float sqr = SqrDistance(attacker->transform().position(), transform().position());
    // A squared distance of exactly 3 already counts as striking range. Anything above sends the
    // escort after the attacker first.
    ChangeMoveMode(sqr > kStrikeRange ? Move::Chase : Move::Attack);
    Agent_Target = &attacker->transform();
}

// The escorted character's car: the escort gets into its passenger's seat when near enough.
bool CharacterAI::DefendCar() {
    engine::GameObject* escorted = DefendCharacter.get();
    // False lets the seat and bed checks run. From here on each exit returns true, because a
    // driving charge rules them out.
    if (!isDefendCharaDrive || !escorted) return false;
    DefendLog("Defend 1 ");
    const auto* drive = AbilityOf<DriveRolvaneVehicle>(*escorted);
    VehicleController* car = drive && drive->m_Active ? drive->m_VehicleController.get() : nullptr;
    const CarSitPoint* seats = car ? car->gameObject().GetComponent<CarSitPoint>() : nullptr;
    SitObject* seat = seats ? seats->PassengerSeat() : nullptr;
    Sit* mine = dynamic_cast<Sit*>(m_Sit.get());
    // A taken seat is no failure: the flag stays set, so the escort tries again on a later step.
    if (!seat || !seat->CanSit() || !mine) return true;
    DefendLog("Defend 車に乗るよ ");
    if (SqrDistance(escorted->transform().position(), transform().position()) >= kNearCar) return true;
    DefendLog("Defend 車に乗りに行くよ ");
    // The seat must be set before the ability is started, since that is the seat it will use.
    mine->SetSitObject(seat);
    PlayerRig::RigidbodyCharacterController* controller = m_RigidbodyCC.get();
    if (!controller) return true;
    // Off the driving camera's view the escort's body is held still, and one caught stepping off a
    // kerb hangs in its fall, which outranks sitting: the seat ends the fall, as sitting down does.
    if (PlayerRig::Abilities::Fall* fall = controller->m_Fall.get(); fall && fall->m_Active) fall->StopAbility(true);
    if (!controller->TryStartAbility(mine)) return true;
    if (auto* attack = car->gameObject().GetComponent<CarAttack>()) attack->Passenger_ChatEvent = m_chatEvent;
    // Cleared only after a successful start, so boarding is retried until it works and not
    // repeated afterwards.
    isDefendCharaDrive = false;
    NavMeshOFF();
    DefendLog("Defend 車に乗れたよ ", kInCarHearing);
    return true;
}

bool CharacterAI::DefendSeat() {
    engine::GameObject* escorted = DefendCharacter.get();
    Sit* mine = dynamic_cast<Sit*>(m_Sit.get());
    Sit* theirs = escorted ? AbilityOf<Sit>(*escorted) : nullptr;
    if (!isDefendCharaSit || !escorted || !theirs || !theirs->m_Active || !mine) return false;
    PlayerRig::RigidbodyCharacterController* controller = m_RigidbodyCC.get();
    const float sqr = SqrDistance(escorted->transform().position(), transform().position());
    SitObject* theirSeat = theirs->m_SitObject.get();
    // The charge's own seat is used when it has room. If it is full, or the escort already sits,
    // this branch looks for another seat or places the order.
    if (!theirSeat || !theirSeat->CanSit() || mine->m_Active) {
        DefendLog("Defend 近くに座りに行くよ ");
        // The search runs only on steps where frameCnt is 0, which spares a physics query on the
        // others.
        if (!mine->m_Active && sqr < kNearSeat && frameCnt == 0) {
            DefendLog("Defend 近づいたから座れる椅子探すよ ");
            SitObject* seat = SitSearchCol(&escorted->transform(), kSearchRadius, "Sit");
            mine->SetSitObject(seat);
            if (seat && seat->CanSit() && controller && controller->TryStartAbility(mine)) {
                NavMeshOFF();
                DefendLog("Defend 座れたよ ");
            }
        }
        // Ordering waits until the escort has fully sat down (isSat), not merely begun to sit.
        if (isDefendCharaOrder && mine->m_Active && mine->isSat && sqr < kNearSeat) DefendOrder();
        return true;
    }
    DefendLog("Defend 座りに行くよ ");
    if (sqr < kNearSeat) {
        mine->SetSitObject(theirSeat);
        // Navigation is switched off only after the ability has started. A refused start leaves
        // the escort able to walk and try again.
        if (controller && controller->TryStartAbility(mine)) {
            NavMeshOFF();
            DefendLog("Defend 座れたよ ");
        }
    }
    return true;
}

bool CharacterAI::DefendBed() {
    engine::GameObject* escorted = DefendCharacter.get();
    Sleep* mine = dynamic_cast<Sleep*>(m_Sleep.get());
    Sleep* theirs = escorted ? AbilityOf<Sleep>(*escorted) : nullptr;
    // Follows the same pattern as DefendSeat, but without an order at the end.
    if (!isDefendCharaSleep || !escorted || !theirs || !theirs->m_Active || !mine) return false;
    DefendLog("Defend0 寝たんだね。 ");
    PlayerRig::RigidbodyCharacterController* controller = m_RigidbodyCC.get();
    const float sqr = SqrDistance(escorted->transform().position(), transform().position());
    SleepObject* theirBed = theirs->m_SleepObject.get();
    // A bed with room is shared. Otherwise another one is searched for around the charge, again
    // only when frameCnt is 0.
    if (!theirBed || !theirBed->CanSleep() || mine->m_Active) {
        DefendLog("Defend 近くに寝に行くよ ");
        if (!mine->m_Active && sqr < kNearSeat && frameCnt == 0) {
            DefendLog("Defend 近づいたから座れる椅子探すよ ");
            SleepObject* bed = SleepSearchCol(&escorted->transform(), kSearchRadius, "Sleep");
            mine->SetSleepObject(bed);
            if (bed && bed->CanSleep() && controller && controller->TryStartAbility(mine)) {
                NavMeshOFF();
                DefendLog("Defend 座れたよ ");
            }
        }
        return true;
    }
    DefendLog("Defend 寝に行くよ ");
    if (sqr < kNearSeat) {
        mine->SetSleepObject(theirBed);
        if (controller && controller->TryStartAbility(mine)) {
            NavMeshOFF();
            DefendLog("Defend 寝れたよ ");
        }
    }
    return true;
}

// The order at a cafe table: a drink four times in fifteen a coffee cup, or a cake or a meal.
DeskObjManager::Type CharacterAI::CafeOrderType(int r) {
    // Both shifts can apply in turn: 15 becomes 18 and then 20, and 16 becomes 19 and then 21. 17
    // becomes 20 directly, and 22 stays 22, so a draw from 15 upward never ends below 20.
    if (r >= 15 && r <= 17) r += 3;
    if (r == 18 || r == 19) r += 2;
    return static_cast<DeskObjManager::Type>(r);
}

void CharacterAI::DefendOrder() {
    // Both flags are cleared before anything can fail, so an order is tried once and not on every
    // step.
    isDefendCharaSit = false;
    isDefendCharaOrder = false;
    const DeskObjManager::Type type = CafeOrderType(engine::Random::Range(15, 29));
    Sit* mine = dynamic_cast<Sit*>(m_Sit.get());
    DeskObjManager* props = DeskObjManager::Instance();
    SitObject* seat = mine ? mine->m_SitObject.get() : nullptr;
    if (!mine || !props || !seat) return;
    engine::GameObject* prop = props->GetObj(&seat->transform(), type, true, 0, nullptr);
    if (!prop) return;
    if (engine::Collider* col = prop->GetComponent<engine::Collider>()) col->setEnabled(false);
    // The seat ability keeps hold of the prop, so it can be reached from there later.
    mine->DisableObject = prop;
    // A prop without an eat trigger stays on the table: nothing is eaten.
    const EatTrigger* trigger = prop->GetComponentInChildren<EatTrigger>();
    if (!trigger) return;
    // The eat trigger on the prop, not the drawn type, decides which animation starts. An action
    // outside these cases leaves the prop on the table.
    switch (static_cast<Meal>(trigger->actionType)) {
        case Meal::Drink:
        case Meal::DrinkCup:
            Drink1Start(type, true);
            if (ItemSub* item = prop->GetComponent<ItemSub>()) {
                // With an ItemSub the table prop is kept and changed. Without one it is destroyed,
                // but only after the drink has started.
                item->RemoveNoneCover();
            } else {
                engine::Destroy(prop);
            }
            break;
        case Meal::EatFork:
            EatForkStart(true);
            break;
        case Meal::EatKnifeFork:
            EatKnifeForkStart(true);
            break;
        case Meal::EatSpoon:
            EatSpoonStart(true);
            break;
        default:
            break;
    }
}

void CharacterAI::DefendLog(const char* line, float distance) const {
    // These lines appear as chat above the NPC and are meant for tracing, so they stay silent
    // unless GotoLogON is set.
    if (!GotoLogON) return;
    if (ChatEvent* chat = m_chatEvent.get()) chat->Chat(line, distance);
}

}  // namespace game
