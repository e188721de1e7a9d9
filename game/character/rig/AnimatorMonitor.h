#pragma once
// The controller's view of the layered animator: the movement parameters it sets each step and the
// states each layer plays, chosen from the running abilities (first in the list wins a layer) or
// the layer's default state.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Animator;
class AnimatorController;
}  // namespace engine

namespace game::PlayerRig {

class RigidbodyCharacterController;

class AnimatorMonitor : public engine::Component {
    KV_COMPONENT(AnimatorMonitor, engine::Component)
public:
    static void Reflect(engine::Reflector<AnimatorMonitor>& r);

    // Parameter names of the character controllers under assets/anim/characters/.
    static constexpr const char* kHorizontalInput = "HorizontalInput";
    static constexpr const char* kForwardInput = "ForwardInput";
    static constexpr const char* kYaw = "Yaw";
    static constexpr const char* kMoving = "Moving";
    static constexpr const char* kAiming = "Aiming";
    static constexpr const char* kState = "State";
    static constexpr const char* kIntData = "IntData";
    static constexpr const char* kFloatData = "FloatData";

    // Authored.
    float m_HorizontalInputDampTime = 0.15f;
    float m_ForwardInputDampTime = 0.15f;
    float m_DefaultTransitionDuration = 0.2f;
    // State.
    float m_HorizontalInputValue = 0;
    float m_ForwardInputValue = 0;
    float m_YawValue = 0;

    void SetHorizontalInputValue(float value);
    void SetForwardInputValue(float value);
    void SetYawValue(float yaw);
    void SetMoving(bool moving);
    void SetAiming(bool aiming);
    void SetStateValue(int value);
    // Chooses each layer's state again and blends into those that changed.
    void DetermineStates();
    // Back to the default state of every layer with zeroed parameters, evaluated once at once.
    void PlayDefaultStates();

    // Raises a controller event by name on the character (animation events call this).
    void ExecuteEvent(const std::string& eventName);

    engine::Animator* animator() const;
    int BaseLayer() const { return 0; }
    int UpperBodyLayer() const;

    void Awake() override;

private:
    struct Slot {
        int32_t hash = 0;
        bool present = false;
    };
    bool Ready() const;
    void BindParameters() const;
    void SetFloatParam(const Slot& slot, float value, float damp);
    void PlayLayer(int layer, std::string_view state, float transition);

    engine::Ref<engine::Animator> animator_;
    engine::Ref<RigidbodyCharacterController> controller_;
    mutable const engine::AnimatorController* bound_ = nullptr;
    mutable Slot horizontal_, forward_, yaw_, moving_, aiming_, state_, intData_, floatData_;
    mutable int upperLayer_ = -1;
};

}  // namespace game::PlayerRig
