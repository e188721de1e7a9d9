/*
 * Static helpers that pose characters for a talk. They keep no state and look up the component
 * they need on the passed object at every call, so a character lacking it is skipped or handled by
 * a fallback. Turning goes through the character controller when there is one and otherwise writes
 * the transform. Freeze and Restore work as a pair, with the caller holding the BodyState between
 * them.
 */
#include "game/conversation/TalkPose.h"

#include "engine/anim/LookAtIK.h"
#include "engine/core/Math.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/CharacterStatus.h"
#include "game/character/rig/Ability.h"
#include "game/character/rig/ControllerHandler.h"
#include "game/character/rig/EventHandler.h"
#include "game/character/rig/RigidbodyCharacterController.h"

namespace game {

namespace {

// A solver on the object itself wins; otherwise the one its CharacterStatus refers to is used, and
// null comes back when there is neither.
engine::LookAtIK* SolverOf(engine::GameObject& who) {
    if (engine::LookAtIK* ik = who.GetComponent<engine::LookAtIK>()) return ik;
    const CharacterStatus* status = who.GetComponent<CharacterStatus>();
    return status ? status->lookatIK.get() : nullptr;
}

}  // namespace

void TalkPose::TurnToward(engine::GameObject& who, const engine::GameObject& target) {
    engine::Vec3 d = target.transform().position() - who.transform().position();
    // Dropping the height keeps the character upright: an offset of (3, 2, 4) becomes the
    // direction (3, 0, 4).
    d.y = 0;
    // A target straight above or below also ends here, as no direction is left to build a rotation
    // from.
    if (d.x == 0 && d.z == 0) return;
    const engine::Quat turn = engine::math::LookRotation(d);
    if (auto* controller = who.GetComponent<PlayerRig::RigidbodyCharacterController>()) {
        controller->SetRotation(turn);
        return;
    }
    who.transform().setRotation(turn);
}

void TalkPose::LookAtHead(engine::GameObject& who, engine::GameObject& target) {
    engine::LookAtIK* ik = SolverOf(who);
    if (!ik) return;
    const CharacterStatus* status = target.GetComponent<CharacterStatus>();
    engine::Transform* head = status ? status->Headtrm.get() : nullptr;
    // Without a status or a head reference the aim falls back to the target's own transform. The
    // target is set before the solver is enabled, so it starts with the new aim.
    ik->SetTarget(head ? head : &target.transform());
    if (!ik->enabled()) ik->setEnabled(true);
}

void TalkPose::LookOff(engine::GameObject& who) {
    if (engine::LookAtIK* ik = SolverOf(who); ik && ik->enabled()) ik->setEnabled(false);
}

void TalkPose::Play(engine::GameObject& who, const std::string& base, const std::string& upper, bool autoStop) {
    if (auto* controller = who.GetComponent<PlayerRig::RigidbodyCharacterController>())
        controller->TryStartGenericAnime(base, upper, true, true, autoStop);
}

void TalkPose::StopMovement(engine::GameObject& who) {
    if (auto* controller = who.GetComponent<PlayerRig::RigidbodyCharacterController>()) controller->StopMovement();
}

PlayerRig::Ability* TalkPose::FindAbility(const engine::GameObject& who, std::string_view typeName) {
    // The lookup by name can yield a component of another kind; the cast turns that into null, so
    // callers need only the one check.
    return dynamic_cast<PlayerRig::Ability*>(who.GetComponent(typeName));
}

bool TalkPose::AbilityActive(const engine::GameObject& who, std::string_view typeName) {
    const PlayerRig::Ability* ability = FindAbility(who, typeName);
    return ability && ability->m_Active;
}

void TalkPose::StopAbility(engine::GameObject& who, std::string_view typeName) {
    PlayerRig::Ability* ability = FindAbility(who, typeName);
    if (!ability || !ability->m_Active) return;
    if (auto* controller = who.GetComponent<PlayerRig::RigidbodyCharacterController>())
        controller->TryStopAbility(ability);
}

bool TalkPose::Freeze(engine::GameObject& who, BodyState* before) {
    engine::Rigidbody* body = who.GetComponent<engine::Rigidbody>();
    if (!body) return false;
    // The old state has to be copied before the writes below. Freezing again with the same
    // `before` would store the frozen state, and Restore would then leave the body frozen.
    if (before) *before = {body->isKinematic, body->constraints};
    body->isKinematic = true;
    body->constraints = engine::RigidbodyConstraints::FreezeAll;
    return true;
}

void TalkPose::Restore(engine::GameObject& who, const BodyState& state) {
    engine::Rigidbody* body = who.GetComponent<engine::Rigidbody>();
    if (!body) return;
    body->isKinematic = state.kinematic;
    body->constraints = state.constraints;
}

void TalkPose::GameplayInput(engine::GameObject& player, bool on) {
    // The event goes out on every call, while the handler is touched only when its enabled state
    // differs.
    PlayerRig::EventHandler::ExecuteEvent(&player, "OnAllowGameplayInput", on);
    if (auto* handler = player.GetComponent<PlayerRig::ControllerHandler>(); handler && handler->enabled() != on)
        handler->setEnabled(on);
}

}  // namespace game
