// The camera modes of play: the controller's third-person camera with its named states, the behind
// camera fixed to the played body (seats, rides) and the fixed camera that looks at a target.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/HumanBodyBones.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "game/character/CharacterStatus.h"
#include "game/character/rig/CameraController.h"
#include "game/core/SystemManager.h"
#include "game/world/CameraLookAtTargetFreeze.h"
#include "game/world/CameraRotate.h"

namespace game {

namespace {

constexpr const char* kMainTag = "MainCamera";
constexpr const char* kSubTag = "SubCamera";
// The behind camera starts 2 m up and 3 m towards world -z of the body, whatever its facing.
const engine::Vec3 kBehindOffset{0, 2, -3};
// Above this age a body sees through the grown-up camera.
constexpr int kChildAgeMax = 11;
// What the look-at camera always uses, whatever its caller passes.
constexpr float kLookAtSpeed = 0.8f;
constexpr float kLookAtOffsetY = 0.8f;
constexpr float kLookAtOffsetZ = -0.5f;

template <typename T>
void SetEnabled(T* component, bool on) {
    if (component) component->setEnabled(on);
}

}  // namespace

void SystemManager::CameraChangeBehind(bool Zrotate) {
    engine::GameObject* behind = m_CameraBehind.get();
    engine::GameObject* body = m_Character.get();
    if (!behind || !body) {
        engine::LogWarning("SystemManager.CameraChangeBehind: no behind camera or no played body");
        return;
    }
    engine::Transform& cam = behind->transform();
    cam.SetPositionAndRotation(body->transform().position() + kBehindOffset, body->transform().rotation());
    engine::Animator* animator = body->GetComponentInChildren<engine::Animator>(true);
    if (engine::Transform* head = animator ? animator->GetBoneTransform(engine::HumanBodyBones::Head) : nullptr)
        cam.LookAt(head->position());
    cam.SetParent(&body->transform(), true);
    engine::Camera* main = m_Camera.get();
    if (main) {
        SetEnabled(main->gameObject().GetComponent<PlayerRig::CameraController>(), false);
        main->setEnabled(false);
        main->gameObject().setTag(kSubTag);
    }
    behind->setTag(kMainTag);
    const engine::Vec3 angles = cam.localEulerAngles();
    cam.setLocalEulerAngles({angles.x, angles.y, 0});
    behind->SetActive(true);
    if (auto* turn = behind->GetComponent<CameraRotate>()) turn->Zrotate = Zrotate;
}

void SystemManager::CameraResetFromBehind() {
    if (engine::GameObject* behind = m_CameraBehind.get()) {
        behind->SetActive(false);
        behind->transform().SetParent(nullptr, true);
        behind->setTag(kSubTag);
    }
    if (engine::Camera* main = m_Camera.get()) {
        SetEnabled(main->gameObject().GetComponent<PlayerRig::CameraController>(), true);
        main->setEnabled(true);
        main->gameObject().setTag(kMainTag);
    }
    if (CharacterStatus* status = m_CharacterStatus.get()) status->m_CameraMode = CharacterStatus::CameraMode::Main;
}

void SystemManager::CameraStateReset() {
    PlayerRig::CameraController* view = m_CameraController.get();
    const CharacterStatus* status = m_CharacterStatus.get();
    if (!view || !status) return;
    const bool grownUp = status->Age > kChildAgeMax;
    // The two views are alternatives: the one not chosen is taken off, so a later state cannot hide
    // behind an earlier one.
    view->ChangeState(grownUp ? "Default_Child" : "Default", false);
    view->ChangeState(grownUp ? "Default" : "Default_Child", true);
}

void SystemManager::CameraChangeFreeFall() {
    if (PlayerRig::CameraController* view = m_CameraController.get()) view->ChangeState("FreeFall", true);
}

void SystemManager::CameraChangeLookatTarget(engine::Transform* target, float, const engine::Vec3*) {
    engine::Camera* main = m_Camera.get();
    if (!main) return;
    SetEnabled(main->gameObject().GetComponent<PlayerRig::CameraController>(), false);
    auto* look = main->gameObject().GetComponent<CameraLookAtTargetFreeze>();
    if (!look) {
        engine::LogWarning("SystemManager.CameraChangeLookatTarget: the main camera has no look-at camera");
        return;
    }
    look->target = target;
    look->speed = kLookAtSpeed;
    look->Zoom_offset.y = kLookAtOffsetY;
    look->Zoom_offset.z = kLookAtOffsetZ;
    look->setEnabled(true);
}

void SystemManager::CameraReset() {
    engine::Camera* main = m_Camera.get();
    if (!main) return;
    SetEnabled(main->gameObject().GetComponent<PlayerRig::CameraController>(), true);
    SetEnabled(main->gameObject().GetComponent<CameraLookAtTargetFreeze>(), false);
}

void SystemManager::CameraOFF() {
    engine::Camera* main = m_Camera.get();
    if (!main) return;
    // The third-person controller carries the wall guard too.
    SetEnabled(main->gameObject().GetComponent<PlayerRig::CameraController>(), false);
    SetEnabled(main->gameObject().GetComponent<CameraLookAtTargetFreeze>(), false);
}

std::string SystemManager::CameraModeName() const {
    const engine::GameObject* behind = m_CameraBehind.get();
    if (behind && behind->activeSelf()) return "behind";
    const engine::Camera* main = m_Camera.get();
    const auto* look = main ? main->gameObject().GetComponent<CameraLookAtTargetFreeze>() : nullptr;
    if (look && look->enabled()) return "look-at";
    return "third-person";
}

}  // namespace game
