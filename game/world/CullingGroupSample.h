#pragma once
// Props near the camera only: a culling group keeps one sphere per target and tells this component
// when a target's visibility or distance band changes; a target is shown while it is in view and
// within 10 units of the main camera (bands 0 to 2), and switched off otherwise. The spheres follow
// their targets every frame.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/render/CullingGroup.h"

namespace game {

class CullingGroupSample : public engine::Component {
    KV_COMPONENT(CullingGroupSample, engine::Component)
public:
    static constexpr float kSphereRadius = 1.5f;
    // Band 3 and beyond (farther than 10 units) hides a target even when it is in view.
    static constexpr int kFarthestShownBand = 2;

    static void Reflect(engine::Reflector<CullingGroupSample>& r);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    std::vector<engine::Ref<engine::Transform>> targets;

    // The group this component owns (null once destroyed); it holds one sphere per target.
    engine::CullingGroup* group() const { return group_.get(); }

private:
    void OnStateChanged(const engine::CullingGroupEvent& e);
    // Points the group at the main camera; false while there is none.
    bool TakeMainCamera();

    std::unique_ptr<engine::CullingGroup> group_;
    bool hasCamera_ = false;
};

}  // namespace game
