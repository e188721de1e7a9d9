#pragma once
// The player's camera: follows the bound character from behind at the offset of the applied
// camera state (the first state, "Default", unless a later one is applied), looks at a point above
// the anchor, turns with the look axes and never clips into walls between it and the character.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"

namespace engine {
class Transform;
}

namespace game::PlayerRig {

class CameraController : public engine::Component {
    KV_COMPONENT(CameraController, engine::Component)
public:
    struct CameraState {
        std::string m_Name;
        engine::Vec3 m_Offset{0.4f, 0.3f, -3.2f};  // from the look point, in the camera's yaw frame
        engine::Vec3 m_LookOffset{0, 1.4f, 0};     // the look point above the anchor
        bool m_Applied = false;
        static void Reflect(engine::RecordReflector<CameraState>& r);
    };

    static void Reflect(engine::Reflector<CameraController>& r);

    // Authored.
    engine::Ref<engine::GameObject> m_Character;
    engine::Ref<engine::Transform> m_Anchor;
    engine::Ref<engine::Transform> m_DeathAnchor;
    engine::Ref<engine::Transform> m_FadeTransform;
    std::vector<CameraState> m_States;
    float m_MoveSmoothing = 12;   // per second
    float m_LookSensitivity = 2;  // degrees per unit of the look axes per frame
    float m_MinPitch = -40;
    float m_MaxPitch = 70;
    float m_CollisionRadius = 0.2f;
    int m_CollisionLayers = ~(1 << 2);
    std::string m_LookXInputName = "Mouse X";
    std::string m_LookYInputName = "Mouse Y";
    // State.
    bool m_FadeActive = true;
    bool m_CharacterDead = false;
    float m_Yaw = 0;
    float m_Pitch = 10;
    bool m_Clipped = false;  // the wall guard pulled the camera in on the last frame

    // The camera of the played character (the last one created).
    static CameraController* Main();

    void SetCharacter(engine::GameObject* character);
    engine::GameObject* Character() const { return m_Character.get(); }
    void SetAnchor(engine::Transform* anchor);
    void ImmediatePosition();
    void ChangeState(const std::string& stateName, bool apply);
    void Deactivate();
    // Turns the view by degrees (the runner's look command, the look stick).
    void Look(float yawDegrees, float pitchDegrees);
    engine::Quat YawRotation() const;
    std::string CurrentStateName() const;

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    const CameraState* ActiveState() const;
    bool LookAllowed() const;
    engine::Transform* FollowTransform() const;
    void Place(float smoothing);
    void Hook(engine::GameObject* character);
    void Unhook(engine::GameObject* character);
    void ApplyStateByName(const std::string& stateName) { ChangeState(stateName, true); }
    void RemoveStateByName(const std::string& stateName) { ChangeState(stateName, false); }
    void OnDeath() { m_CharacterDead = true; }
    void OnRespawn() { m_CharacterDead = false; }

    static inline engine::Ref<CameraController> main_;
};

}  // namespace game::PlayerRig
