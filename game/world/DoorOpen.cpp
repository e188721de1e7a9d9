#include "game/world/DoorOpen.h"

#include <span>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/core/SystemManager.h"

namespace game {

KV_REGISTER_COMPONENT(DoorOpen);
KV_ENUM(game::DoorOpen::OpenType, "Rotate", "Slide");

void DoorOpen::Reflect(engine::Reflector<DoorOpen>& r) {
    r.field("ScriptAnimationON", &DoorOpen::ScriptAnimationON)
        .field("animator", &DoorOpen::animator)
        .field("DoorL", &DoorOpen::DoorL)
        .field("DoorR", &DoorOpen::DoorR)
        .field("openType", &DoorOpen::openType)
        .field("moveXYZ", &DoorOpen::moveXYZ)
        .field("RotateLimit", &DoorOpen::RotateLimit)
        .field("SlideLimit", &DoorOpen::SlideLimit)
        .field("Speed", &DoorOpen::Speed)
        .field("Slide", &DoorOpen::Slide)
        .field("Rotate", &DoorOpen::Rotate)
        .field("HitCnt", &DoorOpen::HitCnt)
        .field("Open", &DoorOpen::Open)
        .field("OpenedWaitCnt", &DoorOpen::OpenedWaitCnt)
        .field("m_OcclusionPortal", &DoorOpen::m_OcclusionPortal)
        .method("DoorAnime", &DoorOpen::DoorAnime)
        .method("DoorClose", &DoorOpen::DoorClose)
        .method("DoorHitObjCheck", &DoorOpen::DoorHitObjCheck)
        .method("DoorCloseInstant", &DoorOpen::DoorCloseInstant);
}

void DoorOpen::Awake() {
    if (!ScriptAnimationON && !animator) {
        animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
        if (!animator) animator = engine::Ref<engine::Animator>(GetComponentInChildren<engine::Animator>(true));
    }
    if (engine::GameObject* l = DoorL.get()) {
        PosOriginalL = l->transform().localPosition();
        RotateOriginalL = l->transform().localEulerAngles();
    }
    if (engine::GameObject* r = DoorR.get()) {
        PosOriginalR = r->transform().localPosition();
        RotateOriginalR = r->transform().localEulerAngles();
    }
    if (!m_OcclusionPortal) m_OcclusionPortal = engine::Ref<engine::OcclusionPortal>(GetComponent<engine::OcclusionPortal>());
}

bool DoorOpen::Opens(const engine::Collider& other) {
    if (other.isTrigger) return false;
    return other.CompareTag("Player") || other.CompareTag("Character 1") || other.CompareTag("Enemy") ||
           other.CompareTag("Car");
}

void DoorOpen::OnTriggerEnter(engine::Collider& other) {
    if (!enabled() || !Opens(other)) return;
    HitCnt += 1;
    OpenedWaitCnt = 0;
    if (engine::Animator* a = animator.get()) a->SetBool("Open", true);
    if (ScriptAnimationON) {
        Open = true;
        if (SystemManager* sm = SystemManager::Instance()) sm->DoorAnimeObjSet(this);
    }
    if (engine::OcclusionPortal* portal = m_OcclusionPortal.get()) portal->open = true;
}

void DoorOpen::OnTriggerExit(engine::Collider& other) {
    if (!enabled() || !Opens(other)) return;
    if (HitCnt > 0) HitCnt -= 1;
    if (HitCnt == 0) DoorClose();
}

void DoorOpen::DoorClose() {
    if (engine::Animator* a = animator.get()) a->SetBool("Open", false);
    if (ScriptAnimationON) Open = false;
}

void DoorOpen::DoorCloseInstant() {
    Open = false;
    OpenedWaitCnt = 0;
    const int a = Axis();
    if (openType == OpenType::Slide)
        Slide[a] = 0;
    else
        Rotate[a] = 0;
}

int DoorOpen::Axis() const {
    if (moveXYZ >= 0 && moveXYZ <= 2) return moveXYZ;
    engine::LogWarning("DoorOpen on {}: moveXYZ {} is not an axis, using x", name(), moveXYZ);
    return 0;
}

bool DoorOpen::DoorHitObjCheck() {
    OpenedWaitCnt = 0;
    std::array<engine::Ref<engine::Collider>, MaxBuffer> found{};
    const int mask = static_cast<int>(engine::Layers::GetMask({"Player", "Enemy"}));
    const int n = engine::Physics::OverlapSphereNonAlloc(transform().position(), kPresenceRadius,
                                                         std::span<engine::Ref<engine::Collider>>(found), mask);
    if (n > 0) return true;
    HitCnt = 0;
    DoorClose();
    return false;
}

void DoorOpen::StepSlide(int a, float dt) {
    if (Open) {
        Slide[a] += dt * Speed;
        if (Slide[a] > SlideLimit) {
            Slide[a] = SlideLimit;
            OpenedWaitCnt += 1;
            if (OpenedWaitCnt > kSlideCheckFrames) DoorHitObjCheck();
        }
        return;
    }
    Slide[a] -= dt * Speed;
    if (Slide[a] < 0) Slide[a] = 0;
}

void DoorOpen::StepRotate(int a, float dt) {
    if (Open) {
        Rotate[a] += dt * Speed * 200;
        if (Rotate[a] > RotateLimit) {
            Rotate[a] = RotateLimit;
            OpenedWaitCnt += 1;
            if (OpenedWaitCnt > kRotateCheckFrames) DoorHitObjCheck();
        }
        return;
    }
    Rotate[a] -= dt * Speed * 200;
    if (Rotate[a] < 0) Rotate[a] = 0;
}

void DoorOpen::PlaceLeaves(const Leaves& leaves, bool sliding, const std::array<float, 3>& slide,
                           const std::array<float, 3>& rotate) {
    const engine::Vec3 s(slide[0], slide[1], slide[2]);
    const engine::Vec3 r(rotate[0], rotate[1], rotate[2]);
    if (engine::GameObject* l = leaves.left) {
        if (sliding)
            l->transform().setLocalPosition(leaves.posL + s);
        else
            l->transform().setLocalEulerAngles(leaves.rotL + r);
    }
    if (engine::GameObject* rt = leaves.right) {
        if (sliding)
            rt->transform().setLocalPosition(leaves.posR - s);
        else
            rt->transform().setLocalEulerAngles(leaves.rotR - r);
    }
}

void DoorOpen::DoorAnime() {
    const int a = Axis();
    const float dt = engine::Time::deltaTime();
    if (openType == OpenType::Slide)
        StepSlide(a, dt);
    else
        StepRotate(a, dt);
    PlaceLeaves({DoorL.get(), DoorR.get(), PosOriginalL, PosOriginalR, RotateOriginalL, RotateOriginalR},
                openType == OpenType::Slide, Slide, Rotate);
    if (HitCnt == 0 && !Open && Rotate[a] == 0 && Slide[a] == 0) {
        if (SystemManager* sm = SystemManager::Instance()) sm->DoorAnimeObjDestory(this);
        if (engine::OcclusionPortal* portal = m_OcclusionPortal.get()) portal->open = false;
    }
}

}  // namespace game
