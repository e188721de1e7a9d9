/*
 * Feeds one body's input into its character controller. FixedUpdate reads the two move axes and
 * passes them on with a look rotation, while Update walks the controller's abilities and starts or
 * stops them by their buttons. Both are gated by InputAllowed, whose two flags are changed by the
 * events registered in Awake. Input comes from the body's own PlayerInput if it has one, otherwise
 * straight from the touch input.
 */
#include "game/character/rig/ControllerHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/PlayerInput.h"
#include "engine/input/TouchInput.h"
#include "game/character/rig/Ability.h"
#include "game/character/rig/CameraController.h"
#include "game/character/rig/EventHandler.h"
#include "game/character/rig/RigidbodyCharacterController.h"

namespace game::PlayerRig {

KV_REGISTER_COMPONENT(ControllerHandler);

namespace {
// Plain integers, because the header declares the edge parameter as int. Button treats a value
// other than kDown or kUp as held.
enum Edge { kHeld = 0, kDown = 1, kUp = 2 };
}

void ControllerHandler::Reflect(engine::Reflector<ControllerHandler>& r) {
    r.field("m_HorizontalInputName", &ControllerHandler::m_HorizontalInputName)
        .field("m_ForwardInputName", &ControllerHandler::m_ForwardInputName)
        .field("m_AllowGameplayInput", &ControllerHandler::m_AllowGameplayInput)
        .field("m_Dead", &ControllerHandler::m_Dead)
        .field("m_LastInput", &ControllerHandler::m_LastInput);
}

// The controller is looked up once here and must sit on the same object. The three events are
// registered on that object too, so another body's death or respawn does not change these flags.
void ControllerHandler::Awake() {
    controller_ = engine::Ref<RigidbodyCharacterController>(gameObject().GetComponent<RigidbodyCharacterController>());
    engine::GameObject* go = &gameObject();
    EventHandler::RegisterEvent(go, "OnAllowGameplayInput", this, &ControllerHandler::OnAllowGameplayInput);
    EventHandler::RegisterEvent(go, "OnDeath", this, &ControllerHandler::OnDeath);
    EventHandler::RegisterEvent(go, "OnRespawn", this, &ControllerHandler::OnRespawn);
}

void ControllerHandler::OnDestroy() {
    // Object, name and method must be the same as in Awake, because a registration is found again
    // by exactly these.
    engine::GameObject* go = &gameObject();
    EventHandler::UnregisterEvent(go, "OnAllowGameplayInput", this, &ControllerHandler::OnAllowGameplayInput);
    EventHandler::UnregisterEvent(go, "OnDeath", this, &ControllerHandler::OnDeath);
    EventHandler::UnregisterEvent(go, "OnRespawn", this, &ControllerHandler::OnRespawn);
}

float ControllerHandler::Axis(const std::string& name) const {
    // The body's input component decides whether this body hears the rig (only the played one does).
    if (const auto* input = gameObject().GetComponent<engine::PlayerInput>()) return input->GetAxis(name);
    return engine::TouchInput::GetAxis(name);
}

bool ControllerHandler::Button(const std::string& name, int edge) const {
    // A one-off query that looks the input component up each time. Code that asks for several
    // buttons in a row should pass the component to the static overload instead.
    return Button(gameObject().GetComponent<engine::PlayerInput>(), name, edge);
}

bool ControllerHandler::Button(const engine::PlayerInput* input, const std::string& name, int edge) {
    if (input) {
        if (edge == kDown) return input->GetButtonDown(name);
        if (edge == kUp) return input->GetButtonUp(name);
        return input->GetButton(name);
    }
    if (edge == kDown) return engine::TouchInput::GetButtonDown(name);
    if (edge == kUp) return engine::TouchInput::GetButtonUp(name);
    return engine::TouchInput::GetButton(name);
}

engine::Quat ControllerHandler::LookRotation() const {
    CameraController* cam = CameraController::Main();
    // The camera's yaw is used only when the main camera follows this very body, so a body the
    // camera is not on does not steer by somebody else's view.
    if (cam && cam->m_Character.get() == &gameObject()) return cam->YawRotation();
    // Without a camera of its own the stick follows the world's axes (turning with the body would
    // make a sideways push walk in circles).
    return engine::Quat(1, 0, 0, 0);
}

void ControllerHandler::FixedUpdate() {
    RigidbodyCharacterController* c = controller_.get();
    if (!c) return;
    // The input starts at zero and Move is called even when input is not allowed. Skipping the
    // call would also skip the controller's step for a dead or held body, and m_LastInput would
    // keep the last push instead of returning to (0, 0).
    engine::Vec2 input(0, 0);
    if (InputAllowed()) input = {Axis(m_HorizontalInputName), Axis(m_ForwardInputName)};
    m_LastInput = input;
    c->Move(input.x, input.y, LookRotation());
}

void ControllerHandler::Update() {
    if (InputAllowed()) HandleAbilityButtons();
}

void ControllerHandler::HandleAbilityButtons() {
    RigidbodyCharacterController* c = controller_.get();
    if (!c) return;
    using Start = Ability::AbilityStartType;
    using Stop = Ability::AbilityStopType;
    // The body's input component is looked up once, and again after an ability started or stopped
    // (only those can add or remove one between two buttons).
    const engine::PlayerInput* input = gameObject().GetComponent<engine::PlayerInput>();
    for (const auto& ref : c->abilities()) {
        Ability* a = ref.get();
        // An ability without an input name is not driven by buttons and has to be started and
        // stopped elsewhere.
        if (!a || a->m_InputName.empty()) continue;
        if (!a->m_Active) {
            if ((a->m_StartType == Start::ButtonDown || a->m_StartType == Start::DoublePress) &&
                Button(input, a->m_InputName, kDown)) {
                c->TryStartAbility(a);
                input = gameObject().GetComponent<engine::PlayerInput>();
            }
            // An inactive ability is finished here, even if it has just been started. Otherwise a
            // ButtonToggle ability would see the same press again below and stop in the pass that
            // started it.
            continue;
        }
        // ButtonUp ends the ability on release, ButtonToggle on the next press. Abilities with
        // another stop type are left running by this loop.
        bool stop = (a->m_StopType == Stop::ButtonUp && Button(input, a->m_InputName, kUp)) ||
                    (a->m_StopType == Stop::ButtonToggle && Button(input, a->m_InputName, kDown));
        if (stop) {
            c->TryStopAbility(a);
            input = gameObject().GetComponent<engine::PlayerInput>();
        }
    }
}

}  // namespace game::PlayerRig
