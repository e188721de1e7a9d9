#pragma once
// A spring-bone manager for hair and cloth. It registers itself with the world manager when it is
// created and notes the rest pose of its bones, so the hair-physics switch can put them back. The
// appearance work completes the springs themselves.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace game::Fennick {

class SpringManager : public engine::Component {
    KV_COMPONENT(SpringManager, engine::Component)
public:
    static void Reflect(engine::Reflector<SpringManager>& r);

    void Awake() override;

    // True when none of the spring bones is missing.
    bool CheckDisable();
    // Puts every spring bone back to its rest pose and disables the manager.
    void StopYure();

    std::vector<engine::Ref<engine::Transform>> springBones;

private:
    // The local rotation of each spring bone when the manager was created.
    std::vector<engine::Quat> restRotations_;
};

}  // namespace game::Fennick
