/*
 * Feeds movement values to the animator and decides which state each layer plays. Parameters are
 * resolved once per animator controller into slots holding a hash and a presence flag, and Ready
 * renews them when the controller changes. The setters go through Ready and skip parameters the
 * body lacks. DetermineStates asks the active abilities for a state on each layer, falls back to
 * the layer's default and passes the choice to PlayLayer. Code that reads bound_ must call Ready
 * first.
 */
#include "game/character/rig/AnimatorMonitor.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/character/rig/Ability.h"
#include "game/character/rig/EventHandler.h"
#include "game/character/rig/RigidbodyCharacterController.h"

namespace game::PlayerRig {

KV_REGISTER_COMPONENT(AnimatorMonitor);

namespace {
constexpr const char* kUpperBodyLayerName = "Upper Body Layer";
}

void AnimatorMonitor::Reflect(engine::Reflector<AnimatorMonitor>& r) {
    r.field("m_HorizontalInputDampTime", &AnimatorMonitor::m_HorizontalInputDampTime)
        .field("m_ForwardInputDampTime", &AnimatorMonitor::m_ForwardInputDampTime)
        .field("m_DefaultTransitionDuration", &AnimatorMonitor::m_DefaultTransitionDuration)
        .field("m_HorizontalInputValue", &AnimatorMonitor::m_HorizontalInputValue)
        .field("m_ForwardInputValue", &AnimatorMonitor::m_ForwardInputValue)
        .field("m_YawValue", &AnimatorMonitor::m_YawValue)
        .method("PlayDefaultStates", &AnimatorMonitor::PlayDefaultStates)
        .method("DetermineStates", &AnimatorMonitor::DetermineStates)
        .method("ExecuteEvent", &AnimatorMonitor::ExecuteEvent);
}

void AnimatorMonitor::Awake() {
    engine::Animator* a = gameObject().GetComponent<engine::Animator>();
    // The fallback also searches inactive children, so a model that is switched off at this moment
    // is still found.
    if (!a) a = gameObject().GetComponentInChildren<engine::Animator>(true);
    animator_ = engine::Ref<engine::Animator>(a);
    controller_ = engine::Ref<RigidbodyCharacterController>(gameObject().GetComponent<RigidbodyCharacterController>());
}

void AnimatorMonitor::ExecuteEvent(const std::string& eventName) {
    EventHandler::ExecuteEvent(&gameObject(), eventName);
}

engine::Animator* AnimatorMonitor::animator() const {
    return animator_.get();
}

// True only with an animator that has a controller. It also rebinds when the controller was
// swapped, since the slots and the upper layer index belong to the old one.
bool AnimatorMonitor::Ready() const {
    engine::Animator* a = animator_.get();
    if (!a) return false;
    const engine::AnimatorController* c = a->runtimeController();
    if (!c) return false;
    if (c != bound_) {
        bound_ = c;
        BindParameters();
    }
    return true;
}

void AnimatorMonitor::BindParameters() const {
    // Bodies without a parameter simply do not get it (no log line every step).
    auto bind = [this](Slot& s, const char* name) {
        s.hash = engine::AnimatorController::StringToHash(name);
        // A negative index means the controller has no such parameter; the setters then leave it
        // out.
        s.present = bound_->FindParameterByHash(s.hash) >= 0;
    };
    bind(horizontal_, kHorizontalInput);
    bind(forward_, kForwardInput);
    bind(yaw_, kYaw);
    bind(moving_, kMoving);
    bind(aiming_, kAiming);
    bind(state_, kState);
    bind(intData_, kIntData);
    bind(floatData_, kFloatData);
    upperLayer_ = bound_->FindLayer(kUpperBodyLayerName);
}

// Gives -1 while there is no usable controller.
int AnimatorMonitor::UpperBodyLayer() const {
    return Ready() ? upperLayer_ : -1;
}

// With a damp time the animator eases towards the value using the fixed time step, so the setters
// are meant to be called once per physics step. A damp of zero sets the value at once.
void AnimatorMonitor::SetFloatParam(const Slot& slot, float value, float damp) {
    engine::Animator* a = animator_.get();
    if (!slot.present || !a) return;
    if (damp > 0) {
        a->SetFloat(slot.hash, value, damp, engine::Time::fixedDeltaTime());
    } else {
        a->SetFloat(slot.hash, value);
    }
}

void AnimatorMonitor::SetHorizontalInputValue(float value) {
    if (!Ready()) return;
    SetFloatParam(horizontal_, value, m_HorizontalInputDampTime);
    // Reads back what the animator now holds, which under damping lags behind the requested value.
    // Without the parameter the raw request is stored.
    m_HorizontalInputValue = horizontal_.present ? animator_->GetFloat(horizontal_.hash) : value;
}

void AnimatorMonitor::SetForwardInputValue(float value) {
    if (!Ready()) return;
    SetFloatParam(forward_, value, m_ForwardInputDampTime);
    m_ForwardInputValue = forward_.present ? animator_->GetFloat(forward_.hash) : value;
}

void AnimatorMonitor::SetYawValue(float yaw) {
    // m_YawValue holds the damped result, so the early return applies only once the target is
    // reached. If 1 is asked for and damping has got to 0.3, the next call with 1 still goes on.
    if (!Ready() || yaw == m_YawValue) return;
    SetFloatParam(yaw_, yaw, 0.1f);
    m_YawValue = yaw_.present ? animator_->GetFloat(yaw_.hash) : yaw;
}

void AnimatorMonitor::SetMoving(bool moving) {
    if (Ready() && moving_.present) animator_->SetBool(moving_.hash, moving);
}

void AnimatorMonitor::SetAiming(bool aiming) {
    if (Ready() && aiming_.present) animator_->SetBool(aiming_.hash, aiming);
}

void AnimatorMonitor::SetStateValue(int value) {
    if (Ready() && state_.present) animator_->SetInteger(state_.hash, value);
}

// Expects Ready to have succeeded in the caller, because it uses bound_ and the animator
// unchecked.
void AnimatorMonitor::PlayLayer(int layer, std::string_view state, float transition) {
    engine::Animator* a = animator_.get();
    int index = bound_->FindState(layer, state);
    if (index < 0) {
        // An authoring fault (a state name the body's controller lacks): the layer stays as it is.
        engine::LogWarning("AnimatorMonitor on \"{}\": no state \"{}\" on layer {} of \"{}\"", gameObject().name(),
                           state, layer, bound_->name());
        return;
    }
    const engine::AnimatorStateInfo current = a->GetCurrentAnimatorStateInfo(layer);
    const engine::AnimatorStateInfo next = a->GetNextAnimatorStateInfo(layer);
    const std::string& name = bound_->layers()[layer].states[index].name;
    // During a transition the state being entered counts, otherwise the current one. While fading
    // from A to B, asking for B does nothing, but asking for A fades back. Without this check,
    // repeated refreshes would restart the clip from its beginning.
    if (next.valid() ? next.name() == name : current.name() == name) return;
    if (transition > 0) {
        a->CrossFadeInFixedTime(name, transition, layer, 0);
    } else {
        a->Play(name, layer, 0);
    }
}

// For each layer, the first active ability in the controller's list that names a state wins, and
// its m_TransitionDuration comes with it. With Swim ahead of Sleep and both active, layer 0 gets
// the swimming state and layer 1 the lying one, because Swim names nothing there.
void AnimatorMonitor::DetermineStates() {
    if (!Ready()) return;
    engine::Animator* a = animator_.get();
    if (!a->isActiveAndEnabled()) return;
    // Tried again here in case the controller wasn't on the object yet during Awake. Without one,
    // the layers get their default states.
    if (!controller_)
        controller_ =
            engine::Ref<RigidbodyCharacterController>(gameObject().GetComponent<RigidbodyCharacterController>());
    RigidbodyCharacterController* c = controller_.get();
    const auto& layers = bound_->layers();
    for (int layer = 0; layer < static_cast<int>(layers.size()); ++layer) {
        std::string_view state;
        float transition = m_DefaultTransitionDuration;
        if (c) {
            for (const auto& ref : c->abilities()) {
                Ability* ab = ref.get();
                if (!ab || !ab->m_Active) continue;
                std::string_view s = ab->GetDestinationState(layer);
                // An empty name passes the layer on to the next ability in the list.
                if (s.empty()) continue;
                state = s;
                transition = ab->m_TransitionDuration;
                break;
            }
        }
        if (state.empty()) {
            int def = layers[layer].defaultState;
            // A layer without a default state is left as it is.
            if (def < 0) continue;
            state = layers[layer].states[def].name;
        }
        PlayLayer(layer, state, transition);
    }
}

// Resets the animator at once: float and integer slots go to zero without damping, and layers jump
// to their default states even when already in them, unlike in PlayLayer. Active abilities aren't
// consulted, so a later DetermineStates is needed to bring their states back.
void AnimatorMonitor::PlayDefaultStates() {
    engine::Animator* a = animator_.get();
    if (!a || !a->isActiveAndEnabled() || !Ready()) return;
    BindParameters();
    for (const Slot* s : {&horizontal_, &forward_, &yaw_, &floatData_})
        if (s->present) a->SetFloat(s->hash, 0);
    for (const Slot* s : {&state_, &intData_})
        if (s->present) a->SetInteger(s->hash, 0);
    // The stored copies are cleared along with the parameters; a stale m_YawValue could make
    // SetYawValue skip a needed update.
    m_HorizontalInputValue = m_ForwardInputValue = m_YawValue = 0;
    const auto& layers = bound_->layers();
    for (int layer = 0; layer < static_cast<int>(layers.size()); ++layer) {
        int def = layers[layer].defaultState;
        if (def >= 0) a->Play(layers[layer].states[def].name, layer, 0);
    }
    // Evaluates with a time step of zero, so the default states take effect now without advancing.
    a->Evaluate(0);
}

}  // namespace game::PlayerRig
