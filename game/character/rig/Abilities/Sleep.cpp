/*
 * Takes a character from standing to lying on a bed place and back. CanStartAbility settles which
 * bed is meant, and AbilityStarted claims a place on it and stores the matching point. Move then
 * walks the body there step by step, unless the bed or an unseen body calls for a snap. InPosition
 * marks the arrival through SleepOnFlag, after which FixedUpdate pins the body to the point and
 * Move heals it. A delayed isSatON sets isSat, and only then can the stick end the ability.
 * AbilityStopped gives the place back and resets the flags, so it has to run after a claim,
 * however the sleep ends.
 */
#include "game/character/rig/Abilities/Sleep.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/CharacterStatus.h"
#include "game/character/SleepObject.h"
#include "game/character/rig/Abilities/Fall.h"
#include "game/character/rig/Abilities/SeatSteps.h"
#include "game/character/rig/Health.h"
#include "game/character/rig/RigidbodyCharacterController.h"
#include "game/core/SystemManager.h"
#include "game/npc/CharacterAI.h"
#include "game/world/TrophyManager.h"

namespace game::PlayerRig::Abilities {

KV_REGISTER_COMPONENT(Sleep);

void Sleep::Reflect(engine::Reflector<Sleep>& r) {
    r.field("m_MountDistance", &Sleep::m_MountDistance)
        .field("m_MinMoveToTargetSpeed", &Sleep::m_MinMoveToTargetSpeed)
        .field("CharacterHeightType", &Sleep::CharacterHeightType)
        .field("AnimeName", &Sleep::AnimeName)
        .field("isAnimeName", &Sleep::isAnimeName)
        .field("m_SleepObject", &Sleep::m_SleepObject)
        .field("m_SleepEventObject", &Sleep::m_SleepEventObject)
        .field("SleepOnFlag", &Sleep::SleepOnFlag)
        .field("isSat", &Sleep::isSat)
        .field("Soine", &Sleep::Soine)
        .field("Sleeping", &Sleep::Sleeping)
        .method("isSatON", &Sleep::isSatON);
}

// Setting m_SleepEventObject makes the next CanStartAbility accept this bed without a ray test,
// for non-players too. Passing null clears both references.
void Sleep::SetSleepObject(SleepObject* bed) {
    m_SleepEventObject = bed;
    m_SleepObject = bed;
}

// A bed handed over through SetSleepObject wins at once, without asking CanSleep; AbilityStarted
// still stops if no place is left. Otherwise only the player may look for a bed, with a ray along
// its forward direction.
bool Sleep::CanStartAbility() {
    if (SleepObject* handed = m_SleepEventObject.get()) {
        m_SleepObject = handed;
        return true;
    }
    if (!enabled() || !gameObject().CompareTag("Player")) return false;
    engine::RaycastHit hit;
    const int mask = 1 << engine::Layers::NameToLayer(kSleepLayer);
    // The ray starts 0.1 above the body's origin so that it doesn't run along the floor, and it
    // also hits trigger colliders. With the default m_MountDistance a bed 1.3 away is missed.
    if (!engine::Physics::Raycast(transform().position() + engine::Vec3(0, 0.1f, 0), transform().forward(), hit,
                                  m_MountDistance, mask, engine::QueryTriggerInteraction::Collide))
        return false;
    engine::Collider* c = hit.collider.get();
    // The collider may sit on a child of the bed, so the component is looked up through the
    // parents.
    SleepObject* bed = c ? c->gameObject().GetComponentInParent<SleepObject>() : nullptr;
    if (!bed || !bed->CanSleep()) return false;
    m_SleepObject = bed;
    return true;
}

void Sleep::ShowBlobShadow(bool show) const {
    const SystemManager* world = SystemManager::Instance();
    engine::GameObject* shadow = world && gameObject().CompareTag("Player") ? world->BlobShadow.get() : nullptr;
    if (shadow && shadow->activeSelf() != show) shadow->SetActive(show);
}

// StartAbility has already set m_Active, so the forced stops in here run the whole of
// AbilityStopped. They are harmless to other sleepers: without a bed, or with Sleeping at
// kNoPlace, no place is freed.
void Sleep::AbilityStarted() {
    SleepObject* bed = m_SleepObject.get();
    RigidbodyCharacterController* c = controller();
    if (!bed) {
        StopAbility(true);
        return;
    }
    if (!AnimeName.empty())
        isAnimeName = AnimeName[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(AnimeName.size()) - 1))];
    // A state name authored on the bed overrides the random pick.
    if (!bed->AnimeName.empty()) isAnimeName = bed->AnimeName;
    // Read before GetSleepingNum gives this body its own place, so the flag speaks of someone who
    // lay there earlier.
    Soine = !bed->Sleeping.empty() && bed->Sleeping[0];
    engine::Transform* point = bed->GetSitPosition(CharacterHeightType);
    Sleeping = bed->GetSleepingNum();
    if (Sleeping == SleepObject::kNoPlace) {
        engine::LogInfo("Sleep {}: no free place on {}", gameObject().name(), bed->gameObject().name());
        StopAbility(true);
        return;
    }
    point_ = point;
    if (engine::Rigidbody* rb = GetComponent<engine::Rigidbody>()) rb->useGravity = false;
    // Fall is ended by force, since both abilities would otherwise be active and compete for the
    // body.
    if (c && c->m_Fall && c->m_Fall->m_Active) c->m_Fall->StopAbility(true);
    if (engine::Animator* a = animator()) a->setEnabled(true);
    ShowBlobShadow(false);
    const CharacterStatus* status = GetComponent<CharacterStatus>();
    // A body without a CharacterStatus or a render probe counts as rendered and walks. Only a body
    // known to be unseen skips the walk.
    const bool rendered = !status || !status->HasRenderProbe() || status->IsBodyRendered();
    if (bed->MoveInstant || !rendered) {
        SeatSteps::HoldAt(c, transform(), *point);
        InPosition();
    }
    // Comes after this body's own claim, so escorts can only take the places that remain.
    FollowEscorts(*bed);
}

// Sends the character's escorts to the same bed, if the bed allows it. The flag isDefendCharaSleep
// is set on an enabled escort even when it is too far away or finds no place; the later checks
// only decide whether it lies down as well.
void Sleep::FollowEscorts(SleepObject& bed) {
    CharacterStatus* status = GetComponent<CharacterStatus>();
    if (!status || !bed.SleepNearDefender) return;
    for (const auto& ref : status->DefenderChara) {
        engine::GameObject* escort = ref.get();
        CharacterAI* ai = escort ? escort->GetComponent<CharacterAI>() : nullptr;
        if (!ai || !ai->enabled()) continue;
        ai->isDefendCharaSleep = true;
        engine::LogInfo("Defender Sleep 0 {}", escort->name());
        const engine::Vec3 d = escort->transform().position() - transform().position();
        // The comparison is between squares, so 20 means about 4.47 units: an escort 4 away (16)
        // follows, one 5 away (25) does not.
        if (glm::dot(d, d) >= kEscortSqrDistance) continue;
        engine::LogInfo("Defender Sleep 1 {}", escort->name());
        Sleep* theirs = escort->GetComponent<Sleep>();
        // CanSleep is asked again for each escort because the one before may have taken the last
        // place.
        if (!theirs || theirs->m_Active || !bed.CanSleep()) continue;
        engine::LogInfo("Defender Sleep 2 {}", escort->name());
        // The bed must be set before TryStartAbility, as it is what lets the escort's
        // CanStartAbility succeed without the player-only ray.
        theirs->SetSleepObject(&bed);
        if (RigidbodyCharacterController* ec = theirs->controller()) ec->TryStartAbility(theirs);
        ai->NavMeshSwitch(false, true);
        engine::LogInfo("Defender Sleep 3 {}", escort->name());
    }
}

void Sleep::InPosition() {
    // Both the snap and the walk end here; the flag keeps the delayed call and the mission check
    // to one run per sleep.
    if (SleepOnFlag) return;
    SleepOnFlag = true;
    RefreshStates();
    // Until this fires after kSatDelay, Move ignores the stick, so input still held from the walk
    // can't get the body up at once.
    Invoke(&Sleep::isSatON, kSatDelay);
    // A checked bed counts as a seat for the missions (the park's rides, a lesson).
    const SleepObject* bed = m_SleepObject.get();
    SystemManager* world = SystemManager::Instance();
    if (!bed || !bed->TrophySitCheck || !world || !gameObject().CompareTag("Player")) return;
    world->isCharacterSitting = true;
    if (TrophyManager* missions = TrophyManager::Instance()) missions->SitAreaCheckAll(nullptr);
}

// Layers 0 and 1 play the lying state; the empty name for higher layers leaves them to other
// abilities or their defaults.
std::string_view Sleep::GetDestinationState(int layer) const {
    return layer <= 1 ? std::string_view(isAnimeName) : std::string_view{};
}

// Runs once per movement step and handles three things in turn: getting up, healing while lying,
// and walking to the point. It returns true only after getting up, which lets the controller's own
// movement run again in that same step.
bool Sleep::Move() {
    RigidbodyCharacterController* c = controller();
    if (isSat && c && SeatSteps::StickLeaves(*c, transform(), kGetUpInput, false)) {
        StopAbility();
        return true;
    }
    Health* health = GetComponent<Health>();
    // Heals only below the maximum. At 0.02 per call, one lost point takes about 50 steps to come
    // back.
    if (SleepOnFlag && health && health->m_CurrentHealth < health->m_MaxHealth) health->Heal(kHealPerStep);
    const engine::Transform* point = point_.get();
    if (SleepOnFlag || !point) return false;
    const engine::Vec3 to = point->position() - transform().position();
    const float step = m_MinMoveToTargetSpeed * engine::Time::fixedDeltaTime();
    const float left = glm::length(to);
    // Arrival is the larger of one step and 0.05. With a 0.02 s step the body moves 1.5 * 0.02 =
    // 0.03, so 0.05 decides. Because left is greater than step in the other branch, step / left
    // stays below 1: the walk can't overshoot or divide by zero.
    if (left <= std::max(step, 0.05f)) {
        SeatSteps::HoldAt(c, transform(), *point);
        InPosition();
    } else if (c) {
        c->SetPosition(transform().position() + to * (step / left));
    }
    return false;
}

void Sleep::FixedUpdate() {
    // Repeats the hold each physics step while lying, so that other movement doesn't carry the
    // body off the point.
    if (m_Active && SleepOnFlag && point_) SeatSteps::HoldAt(controller(), transform(), *point_);
}

void Sleep::AbilityStopped() {
    // A pending isSatON would otherwise set isSat after the stop, and the next sleep could then be
    // left before its delay.
    CancelInvoke(&Sleep::isSatON);
    if (engine::Rigidbody* rb = GetComponent<engine::Rigidbody>()) {
        rb->useGravity = true;
        // These are fixed values for a standing body, not the ones it had before lying down.
        rb->isKinematic = false;
        rb->constraints = engine::RigidbodyConstraints::FreezeRotation;
    }
    // The place number is valid only for the bed it came from, so it is returned before Sleeping
    // is cleared; resetting it to kNoPlace prevents a second release.
    if (SleepObject* bed = m_SleepObject.get(); bed && Sleeping != SleepObject::kNoPlace)
        bed->ResetSleepingNum(Sleeping);
    Sleeping = SleepObject::kNoPlace;
    if (CharacterStatus* status = GetComponent<CharacterStatus>())
        for (const auto& ref : status->DefenderChara)
            if (CharacterAI* ai = ref ? ref->GetComponent<CharacterAI>() : nullptr) ai->isDefendCharaSleep = false;
    // Without this, CanStartAbility would keep accepting the old bed from any distance.
    m_SleepEventObject = nullptr;
    point_ = nullptr;
    // Reads SleepOnFlag, so it must stay ahead of the reset below. A sleep broken off during the
    // walk never set isCharacterSitting and leaves it alone.
    if (SystemManager* world = SystemManager::Instance(); world && SleepOnFlag && gameObject().CompareTag("Player"))
        world->isCharacterSitting = false;
    SleepOnFlag = false;
    isSat = false;
    Soine = false;
    ShowBlobShadow(true);
    // Keeps only the yaw: a body left at (80, 30, 0) ends at (0, 30, 0), upright and facing the
    // same way.
    const float yaw = engine::math::EulerAngles(transform().rotation()).y;
    transform().setRotation(engine::math::Euler(engine::Vec3(0, yaw, 0)));
}

}  // namespace game::PlayerRig::Abilities
