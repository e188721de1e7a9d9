#pragma once
// A sway-bone manager for hair and cloth. It registers itself with the world manager when it is
// created, so the hair-physics switch can reach it. The appearance work completes the sway itself.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace game::Yuremono {

class YureManager : public engine::Component {
    KV_COMPONENT(YureManager, engine::Component)
public:
    static void Reflect(engine::Reflector<YureManager>& r);

    void Awake() override;

    // True when none of the sway bones is missing.
    bool CheckDisable();
    // Nothing to put back: the sway bones settle by themselves.
    void StopYure() {}

    std::vector<engine::Ref<engine::Transform>> yureBones;
};

}  // namespace game::Yuremono
