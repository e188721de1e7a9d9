/*
 * Seats a character and stands it up again. CanStartAbility settles m_SitObject, either a seat
 * handed over by SetSitObject or one that a ray finds ahead of the player. AbilityStarted claims a
 * place on it, Move walks the body to m_SitPoint, and InPosition then runs once and sets
 * SatOnFlag. For the player a delayed isSatON sets isSat, from which moment the stick can end the
 * sit. AbilityStopped undoes all this and frees the place; it must also cope with a start that
 * gave up halfway.
 */
#include "game/character/rig/Abilities/Sit.h"

#include <cmath>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/character/CharacterStatus.h"
#include "game/character/SitObject.h"
#include "game/character/rig/Abilities/Fall.h"
#include "game/character/rig/Abilities/Fly.h"
#include "game/character/rig/Abilities/GenericAction.h"
#include "game/character/rig/Abilities/SeatSteps.h"
#include "game/character/rig/RigidbodyCharacterController.h"
#include "game/conversation/ChatEvent.h"
#include "game/conversation/SpeechLines.h"
#include "game/core/SystemManager.h"
#include "game/npc/CharacterAI.h"
#include "game/world/TrophyManager.h"

namespace game::PlayerRig::Abilities {

KV_REGISTER_COMPONENT(Sit);
KV_ENUM(game::PlayerRig::Abilities::Sit::CharacterHeightTypeID, "Big1", "Big2", "Middle1", "Middle2", "Middle3",
        "Small1", "Small2", "CatButler");
KV_ENUM(game::PlayerRig::Abilities::Sit::SitTypeID, "Chair", "Zabuton", "SankakuMokuba", "DrivePassengerSeat");

namespace {

constexpr const char* kCupRideLine = "ぐるぐる楽しい！";
constexpr float kCupRideSmileSeconds = 10;
constexpr float kLineDistance = 10;

bool NameHas(const engine::GameObject& go, const char* part) {
    return go.name().find(part) != std::string::npos;
}

std::vector<engine::Collider*> CollidersOf(const engine::GameObject& go) {
    std::vector<engine::Collider*> out;
    go.GetComponentsInChildren(out, true);
    return out;
}

}  // namespace

void Sit::Reflect(engine::Reflector<Sit>& r) {
    r.field("m_MountDistance", &Sit::m_MountDistance)
        .field("m_MaxMountAngle", &Sit::m_MaxMountAngle)
        .field("m_MinMoveToTargetSpeed", &Sit::m_MinMoveToTargetSpeed)
        .field("CharacterHeightType", &Sit::CharacterHeightType)
        .field("SitType", &Sit::SitType)
        .field("Kitten", &Sit::Kitten)
        .field("m_RideID", &Sit::m_RideID)
        .field("m_SitObject", &Sit::m_SitObject)
        .field("m_SitEventObject", &Sit::m_SitEventObject)
        .field("FallON", &Sit::FallON)
        .field("CIK_ON", &Sit::CIK_ON)
        .field("SatOnFlag", &Sit::SatOnFlag)
        .field("isSat", &Sit::isSat)
        .field("Sitting", &Sit::Sitting)
        .field("DisableObject", &Sit::DisableObject)
        .method("SetSitObject", &Sit::SetSitObjectByName)
        .method("isSatON", &Sit::isSatON)
        .method("isSatON_Mob", &Sit::isSatON_Mob)
        .method("SetParentNull", &Sit::SetParentNull);
}

bool Sit::IsPlayer() const {
    return gameObject().CompareTag("Player");
}

// A body counts as rendered unless a CharacterStatus with a render probe says otherwise.
// Unrendered characters skip the walk to the seat and have their animator switched off when they
// stand up.
bool Sit::Rendered() const {
    const CharacterStatus* status = GetComponent<CharacterStatus>();
    return !status || !status->HasRenderProbe() || status->IsBodyRendered();
}

// m_SitEventObject is the request for the next start and is cleared on stop; m_SitObject is the
// seat in use. Null withdraws the request.
void Sit::SetSitObject(SitObject* seat) {
    m_SitEventObject = seat;
    m_SitObject = seat;
}

// The form reached through reflection, where it goes by the name SetSitObject.
void Sit::SetSitObjectByName(engine::Ref<SitObject> seat) {
    SetSitObject(seat.get());
}

// The ray starts 0.1 above the body's origin, since one at floor level could run along the ground.
// It hits triggers too, and the SitObject may sit on a parent of the collider that was hit.
SitObject* Sit::SeatInFront() const {
    const engine::Vec3 origin = transform().position() + engine::Vec3(0, 0.1f, 0);
    engine::RaycastHit hit;
    const int mask = 1 << engine::Layers::NameToLayer(kSitLayer);
    if (!engine::Physics::Raycast(origin, transform().forward(), hit, m_MountDistance, mask,
                                  engine::QueryTriggerInteraction::Collide))
        return nullptr;
    engine::Collider* c = hit.collider.get();
    SitObject* seat = c ? c->gameObject().GetComponentInParent<SitObject>() : nullptr;
    return seat && seat->CanSit() ? seat : nullptr;
}

bool Sit::CanStartAbility() {
    // A handed seat wins over the checks below, so it also seats NPCs and characters that are
    // flying. CanSit is not asked here; a seat with no free place is caught in AbilityStarted.
    if (SitObject* handed = m_SitEventObject.get()) {
        m_SitObject = handed;
        return true;
    }
    if (!enabled() || !IsPlayer()) return false;
    if (const RigidbodyCharacterController* c = controller(); c && c->m_Fly && c->m_Fly->m_Active) return false;
    SitObject* seat = SeatInFront();
    if (!seat) return false;
    m_SitObject = seat;
    return true;
}

// Pairs each collider of the seat with each of the body: 3 and 4 make 12 calls. The call with
// false must find the same seat in m_SitObject as the call with true, or the old pairs stay
// ignored.
void Sit::IgnoreSeatColliders(bool ignore) {
    const SitObject* seat = m_SitObject.get();
    if (!seat) return;
    const std::vector<engine::Collider*> mine = CollidersOf(gameObject());
    for (engine::Collider* s : CollidersOf(seat->gameObject()))
        for (engine::Collider* m : mine) engine::Physics::IgnoreCollision(*s, *m, ignore);
}

void Sit::AbilityStarted() {
    SitObject* seat = m_SitObject.get();
    RigidbodyCharacterController* c = controller();
    engine::GameObject& go = gameObject();
    engine::Component* ik = go.GetComponent("CharacterIK");
    // Remembered so that AbilityStopped turns the IK back on only if it was on before the sit.
    CIK_ON = ik && ik->enabled();
    if (ik) ik->setEnabled(false);
    m_RideID = 0;
    engine::Rigidbody* rb = c ? c->rigidbody() : GetComponent<engine::Rigidbody>();
    if (rb) rb->useGravity = false;
    if (c && c->m_Fall && c->m_Fall->m_Active) c->m_Fall->StopAbility(true);
    if (engine::Animator* a = animator()) a->setEnabled(true);
    if (!seat) {
        StopAbility(true);
        return;
    }
    IgnoreSeatColliders(true);
    if (c)
        if (engine::CapsuleCollider* capsule = c->m_CapsuleCollider.get()) capsule->setEnabled(seat->ColliderON);
    // Saved before anything can scale the body; AbilityStopped writes it back under the same
    // ScaleReset test.
    if (seat->ScaleReset) Cscale = transform().localScale();
    SystemManager* world = SystemManager::Instance();
    if (IsPlayer() && seat->HairPhysicsOFF && world) world->HairPhysicsONOFF(false);
    if (seat->SitEventInstantON) seat->SitEventStart();
    // The place is asked for first and its number read straight after. Sitting, not the pointer,
    // tells whether a place was given, and AbilityStopped hands that number back.
    engine::Transform* point = seat->GetSitPosition(static_cast<int>(CharacterHeightType), true, 0);
    Sitting = seat->GetSittingNum();
    if (Sitting == SitObject::kNoPlace) {
        // Every place is someone's: no seat, and nobody's place is touched when this ends.
        engine::LogInfo("Sit {}: no free place on {}", go.name(), seat->gameObject().name());
        StopAbility(true);
        return;
    }
    m_SitPoint = point;
    FallON = seat->FallON;
    GenericAction* action = GetComponent<GenericAction>();
    if (seat->ActionType != 0 && action) {
        action->actionType = static_cast<GenericAction::Type>(seat->ActionType);
        // Ties the action to this sit, so that AbilityStopped ends it and resets its type.
        action->StopOnSitEnd = true;
    }
    if (seat->Freeze && rb) rb->constraints = engine::RigidbodyConstraints::FreezeAll;
    // Without this a body held in the air on its seat could start to fall. AbilityStopped enables
    // the ability again.
    if (!FallON && c && c->m_Fall) c->m_Fall->setEnabled(false);
    // An instant seat or an unseen body skips the walk. The body is placed first, because
    // InPosition may parent it and parenting keeps the pose it finds.
    if (seat->MoveInstant || !Rendered()) {
        HoldOnSeat();
        InPosition();
    }
    FollowEscorts(*seat);
}

// Tells the escorts that their charge is sitting and, where the seat allows it, seats those close
// by. It runs after the sitter has its own place, so escorts cannot take that one.
void Sit::FollowEscorts(SitObject& seat) {
    CharacterStatus* status = GetComponent<CharacterStatus>();
    if (!status) return;
    for (const auto& ref : status->DefenderChara) {
        engine::GameObject* escort = ref.get();
        CharacterAI* ai = escort ? escort->GetComponent<CharacterAI>() : nullptr;
        if (!ai || !ai->enabled()) continue;
        // Set even if this escort stays standing; AbilityStopped clears it for the whole list.
        ai->isDefendCharaSit = true;
        if (!seat.SitNearDefender) continue;
        const engine::Vec3 d = escort->transform().position() - transform().position();
        Sit* theirs = escort->GetComponent<Sit>();
        // Both sides are squared distances, so no root is needed. CanSit is asked again for each
        // escort, as the one before may have taken a place.
        if (glm::dot(d, d) >= kEscortSqrDistance || !theirs || theirs->m_Active || !seat.CanSit()) continue;
        // The seat is handed over before the start is tried, because CanStartAbility turns down an
        // NPC without one.
        theirs->SetSitObject(&seat);
        if (RigidbodyCharacterController* ec = theirs->controller()) ec->TryStartAbility(theirs);
        ai->NavMeshSwitch(false, true);
    }
}

void Sit::HoldOnSeat() {
    if (const engine::Transform* point = m_SitPoint.get()) SeatSteps::HoldAt(controller(), transform(), *point);
}

// Arrival on the seat. SatOnFlag lets this through once per sitting, so a repeated call cannot
// parent the body or speak the line again.
void Sit::InPosition() {
    SitObject* seat = m_SitObject.get();
    if (!seat || SatOnFlag) return;
    m_RideID = 1;
    SatOnFlag = true;
    RefreshStates();
    SystemManager* world = SystemManager::Instance();
    if (IsPlayer()) {
        if (world) world->isCharacterSitting = true;
        if (TrophyManager* missions = TrophyManager::Instance(); missions && seat->TrophySitCheck)
            missions->SitAreaCheckAll(seat);
        // isSat follows SatOnFlag only after this delay. Until then Move ignores the stick, so the
        // push that brought the player here does not stand it up at once.
        Invoke(&Sit::isSatON, kPlayerSatDelay);
    } else {
        Invoke(&Sit::isSatON_Mob, kNpcSatDelay);
    }
    if (Kitten) {
        engine::Vec3 lift(0, 0.1f, 0);
        if (seat->DrivePassengerSeatPose) {
            lift = engine::Vec3(0, -0.08f, -0.1f);
        } else if (NameHas(seat->gameObject(), "sofa")) {
            lift = engine::Vec3(0, 0.28f, 0);
        }
        transform().setPosition(transform().position() + transform().rotation() * lift);
    }
    if (NameHas(seat->gameObject(), "CupColl")) {
        CharacterStatus* status = GetComponent<CharacterStatus>();
        SpeechLines::Face(status, "SetShapeSmile", kCupRideSmileSeconds);
        if (ChatEvent* speech = GetComponent<ChatEvent>()) speech->Chat(SpeechLines::Chat(kCupRideLine), kLineDistance);
    }
    if (seat->IsKinematicON)
        if (engine::Rigidbody* rb = GetComponent<engine::Rigidbody>()) {
            rb->isKinematic = true;
            rb->constraints = engine::RigidbodyConstraints::FreezeAll;
        }
    if (seat->ParentSet || seat->ParentSet_SitPosition) {
        // The old parent is kept for AbilityStopped to restore. When both parent flags are set,
        // the sit point wins over the seat itself.
        ParentBU = transform().parent();
        engine::Transform* to = seat->ParentSet_SitPosition && m_SitPoint ? m_SitPoint.get() : &seat->transform();
        transform().SetParent(to, true);
    }
}

// From here on Move obeys the stick, and a seat with SitEventON raises its event now and not on
// arrival.
void Sit::isSatON() {
    isSat = true;
    SystemManager* world = SystemManager::Instance();
    if (world) world->isCharacterSat = true;
    if (SitObject* seat = m_SitObject.get(); seat && seat->SitEventON) SeatEventOnSat(*seat);
}

// A cafe seat opens its order (the eat volume under it); any other seat raises its event.
void Sit::SeatEventOnSat(SitObject& seat) {
    if (!seat.gameObject().GetComponent("CafeOrder")) {
        seat.SitEventStart();
        return;
    }
    std::vector<engine::Component*> triggers;
    // Looks at direct children only; one that has an EatTrigger but no collider is passed over.
    for (engine::Transform* child : seat.transform().children()) {
        if (!child->gameObject().GetComponent("EatTrigger")) continue;
        if (auto* col = child->gameObject().GetComponent<engine::Collider>()) col->setEnabled(true);
    }
}

std::string_view Sit::GetDestinationState(int layer) const {
    const SitObject* seat = m_SitObject.get();
    if (layer > 1) return {};
    if (!seat) return "Sit.Movement";
    // Searched from the top, and the first flag set wins: with SeizaPose and SisoPose both set the
    // result is sit_04. A special posture goes to layers 0 and 1 alike, while a plain seat leaves
    // layer 1 empty.
    const std::pair<bool, const char*> postures[] = {{seat->FreeFallPose, "FreeFallSit"},
                                                     {seat->SeizaPose, "sit_04"},
                                                     {seat->SankakuMokubaPose, "gomon_sankaku_man"},
                                                     {seat->DenkiIsuPose, "gomon_denki_sibire_man"},
                                                     {seat->HaritukePose, "gomon_harituke_man"},
                                                     {seat->KousokuPose, "gomon_kousoku_man"},
                                                     {seat->DrivePassengerSeatPose, "sit_drive_Passenger_seat"},
                                                     {seat->SisoPose, "action_siso"}};
    for (const auto& [set, state] : postures)
        if (set) return state;
    return layer == 0 ? "Sit.Movement" : std::string_view{};
}

// The stick relative to the character: back below -0.1 or sideways beyond 0.1 stands it up.
bool Sit::StickStandsUp() const {
    const RigidbodyCharacterController* c = controller();
    return c && SeatSteps::StickLeaves(*c, transform(), kStandInput);
}

bool Sit::Move() {
    // Tested before the hold below, so the stick can end the sit. StopAbility is called without
    // the true that the failed starts pass.
    if (isSat && StickStandsUp()) {
        StopAbility();
        return true;
    }
    const engine::Transform* point = m_SitPoint.get();
    if (!SatOnFlag && point) {
        // Walking in: straight to the point at the walk-in speed, facing the seat's way on arrival.
        const engine::Vec3 at = transform().position();
        const engine::Vec3 to = point->position() - at;
        const float step = m_MinMoveToTargetSpeed * engine::Time::fixedDeltaTime();
        const float left = glm::length(to);
        // Past this test the distance left is larger than the step, so the fraction below stays
        // under 1 and cannot overshoot. At speed 1 and a fixed step of 0.02, a body 0.5 away moves
        // by 0.02 / 0.5, or 4 percent of the way, which is 0.02.
        if (left <= std::max(step, kArriveDistance)) {
            HoldOnSeat();
            InPosition();
        } else if (RigidbodyCharacterController* c = controller()) {
            c->SetPosition(at + to * (step / left));
        }
        return false;
    }
    HoldOnSeat();
    return false;
}

// Repeats the hold outside Move. The point's pose is read anew each time, so a seat that moves
// keeps its sitter even in a step where Move is not called.
void Sit::FixedUpdate() {
    if (m_Active && SatOnFlag) HoldOnSeat();
}

void Sit::SetParentNull() {
    transform().SetParent(nullptr, true);
}

// Undoes both the start and the arrival, whether or not the body reached the seat. m_SitObject
// must still name the seat throughout, because the collider pairs, the hair, the place and the
// scale are restored through it.
void Sit::AbilityStopped() {
    // Cancelled first, or a call still waiting could mark the character as sat after it has stood
    // up.
    CancelInvoke(&Sit::isSatON);
    CancelInvoke(&Sit::isSatON_Mob);
    engine::GameObject& go = gameObject();
    RigidbodyCharacterController* c = controller();
    if (engine::Component* ik = go.GetComponent("CharacterIK"); ik && CIK_ON) ik->setEnabled(true);
    m_RideID = 0;
    if (c)
        if (engine::CapsuleCollider* capsule = c->m_CapsuleCollider.get()) capsule->setEnabled(true);
    if (engine::Rigidbody* rb = GetComponent<engine::Rigidbody>()) {
        rb->useGravity = true;
        rb->isKinematic = false;
        // Written outright in place of the FreezeAll that the seat may have set; constraints from
        // before the sit are not kept.
        rb->constraints = engine::RigidbodyConstraints::FreezeRotation;
    }
    if (c) c->SetPhysicMaterialMaxFriction();
    SitObject* seat = m_SitObject.get();
    if (seat && (seat->ParentSet || seat->ParentSet_SitPosition)) {
        if (engine::Transform* parent = ParentBU.get()) {
            transform().SetParent(parent, true);
        } else {
            // With no earlier parent the body stays attached to the seat for another 0.01 seconds
            // and is then released.
            Invoke(&Sit::SetParentNull, 0.01f);
        }
    }
    CharacterStatus* status = GetComponent<CharacterStatus>();
    if (seat && seat->SitEventON && status) status->EatChatEnd = status->DrinkChatEnd = false;
    if (engine::GameObject* used = DisableObject.get()) engine::Engine::Get().Destroy(used);
    DisableObject = nullptr;
    if (c) c->TryStopGenericAnime();
    if (CharacterAI* ai = GetComponent<CharacterAI>()) ai->WillDestroyObjReset();
    IgnoreSeatColliders(false);
    // Cleared so that the next CanStartAbility does not take this seat again unasked.
    m_SitEventObject = nullptr;
    if (c && c->m_Fall) c->m_Fall->setEnabled(true);
    SatOnFlag = false;
    isSat = false;
    SystemManager* world = SystemManager::Instance();
    if (IsPlayer() && world) {
        if (seat && seat->HairPhysicsOFF) world->HairPhysicsONOFF(true);
        world->isCharacterSitting = false;
        world->isCharacterSat = false;
    }
    // AbilityStarted turned the animator on for the sit; a body that is not rendered has it
    // switched off again.
    if (!Rendered())
        if (engine::Animator* a = animator()) a->setEnabled(false);
    if (GenericAction* action = GetComponent<GenericAction>(); action && action->StopOnSitEnd) {
        // Stopped while its type is still set; the type goes back to None only afterwards.
        if (action->m_Active) action->StopAbility(true);
        action->actionType = GenericAction::Type::None;
    }
    // After a start that found no place there is nothing to return. Sitting is then reset, so a
    // second stop cannot free a place that someone else holds by now.
    if (seat && Sitting != SitObject::kNoPlace) seat->ResetSittingNum(Sitting);
    Sitting = SitObject::kNoPlace;
    m_SitPoint = nullptr;
    if (status) {
        for (const auto& ref : status->DefenderChara) {
            CharacterAI* ai = ref ? ref->GetComponent<CharacterAI>() : nullptr;
            if (!ai) continue;
            ai->isDefendCharaSit = false;
            ai->isDefendCharaOrder = false;
        }
        if (status->Sex == 1) SpeechLines::Face(status, "SetShapeSkirtReset");
    }
    // Keeps the heading alone: angles of (10, 90, 5) become (0, 90, 0), so a tilted seat does not
    // leave the character leaning.
    const float yaw = engine::math::EulerAngles(transform().rotation()).y;
    transform().setRotation(engine::math::Euler(engine::Vec3(0, yaw, 0)));
    if (seat && seat->ScaleReset) transform().setLocalScale(Cscale);
}

}  // namespace game::PlayerRig::Abilities
