/*
 * Switches props on and off through a culling group. Awake builds the group and its callback,
 * Update copies target positions into the spheres, and OnStateChanged applies what the group
 * reports. Sphere i belongs to target i throughout, so the order of targets must not change after
 * Awake.
 */
#include "game/world/CullingGroupSample.h"

#include "engine/core/GameObject.h"
#include "engine/render/BoundingSphere.h"
#include "engine/render/Camera.h"

namespace game {

KV_REGISTER_COMPONENT(CullingGroupSample);

void CullingGroupSample::Reflect(engine::Reflector<CullingGroupSample>& r) {
    r.field("targets", &CullingGroupSample::targets);
}

void CullingGroupSample::Awake() {
    group_ = std::make_unique<engine::CullingGroup>();
    TakeMainCamera();
    group_->SetBoundingDistances({1, 5, 10, 30, 100});
    std::vector<engine::BoundingSphere> spheres(targets.size());
    for (engine::BoundingSphere& s : spheres) s.radius = kSphereRadius;
    group_->SetBoundingSpheres(std::move(spheres));
    group_->SetBoundingSphereCount(static_cast<int>(targets.size()));
    // The callback holds a Ref and tests it on each call, so it does not rely on a raw pointer to
    // this component.
    const engine::Ref<CullingGroupSample> self(this);
    group_->setOnStateChanged([self](const engine::CullingGroupEvent& e) {
        if (CullingGroupSample* sample = self.get()) sample->OnStateChanged(e);
    });
}

bool CullingGroupSample::TakeMainCamera() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return false;
    group_->setTargetCamera(engine::Ref<engine::Camera>(cam));
    group_->SetDistanceReferencePoint(engine::Ref<engine::Transform>(&cam->transform()));
    hasCamera_ = true;
    return true;
}

void CullingGroupSample::Update() {
    // Made before the main camera: the group sees nothing until one is there to measure from.
    if (!hasCamera_ && !TakeMainCamera()) return;
    std::vector<engine::BoundingSphere>& spheres = group_->boundingSpheres();
    // The list of targets is public and may change size after the spheres were made, so both
    // bounds are checked.
    for (size_t i = 0; i < targets.size() && i < spheres.size(); ++i)
        if (const engine::Transform* t = targets[i].get()) spheres[i].position = t->position();
}

void CullingGroupSample::OnStateChanged(const engine::CullingGroupEvent& e) {
    if (e.index < 0 || static_cast<size_t>(e.index) >= targets.size()) return;
    engine::Transform* t = targets[static_cast<size_t>(e.index)].get();
    if (!t) return;
    t->gameObject().SetActive(e.isVisible);
    // Distance overrides visibility: a target in view at 7 units is in band 2 and stays on, while
    // one at 12 units is in band 3 and goes off.
    if (e.currentDistance > kFarthestShownBand) t->gameObject().SetActive(false);
}

void CullingGroupSample::OnDestroy() {
    if (!group_) return;
    // The callback is detached before disposal, so the group cannot call back into a component
    // being torn down.
    group_->setOnStateChanged(nullptr);
    group_->Dispose();
    group_.reset();
}

}  // namespace game
