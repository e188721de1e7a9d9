#pragma once
// The player's input component: turns the touch rig's move stick into controller movement relative
// to the camera, and the ability buttons into starts and stops. Reads nothing while gameplay input
// is held off ("OnAllowGameplayInput" false) or the body is dead; the body still steps then.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class PlayerInput;
}  // namespace engine

namespace game::PlayerRig {

class RigidbodyCharacterController;

class ControllerHandler : public engine::Component {
    KV_COMPONENT(ControllerHandler, engine::Component)
public:
    static void Reflect(engine::Reflector<ControllerHandler>& r);

    std::string m_HorizontalInputName = "Horizontal";
    std::string m_ForwardInputName = "Vertical";
    // State.
    bool m_AllowGameplayInput = true;
    bool m_Dead = false;
    engine::Vec2 m_LastInput{0, 0};

    bool InputAllowed() const { return m_AllowGameplayInput && !m_Dead; }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void FixedUpdate() override;

private:
    float Axis(const std::string& name) const;
    bool Button(const std::string& name, int edge) const;
    // The same with the body's own input component already looked up (null: the touch input).
    static bool Button(const engine::PlayerInput* input, const std::string& name, int edge);
    engine::Quat LookRotation() const;
    void HandleAbilityButtons();

    void OnAllowGameplayInput(bool allow) { m_AllowGameplayInput = allow; }
    void OnDeath() { m_Dead = true; }
    void OnRespawn() { m_Dead = false; }

    engine::Ref<RigidbodyCharacterController> controller_;
};

}  // namespace game::PlayerRig
