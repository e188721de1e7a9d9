#pragma once
// Keeps an object turned toward a target every frame (the limits and angles are kept for the authors).
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace game {

class LookAtFace : public engine::Component {
    KV_COMPONENT(LookAtFace, engine::Component)
public:
    static void Reflect(engine::Reflector<LookAtFace>& r);

    engine::Ref<engine::Transform> Target;
    float min = -30;
    float max = 30;
    float eulerAngleX = 0;
    float eulerAngleY = 0;

    void Update() override;
};

}  // namespace game
