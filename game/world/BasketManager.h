#pragma once
// The basketball points of the school: spots to stand and spots to shoot from, and the ball that
// `Add` puts at a spot. Nothing in the game calls `Add` or reads the spots yet; they are there for
// authored bindings.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game {

class BasketManager : public engine::Component {
    KV_COMPONENT(BasketManager, engine::Component)
public:
    static void Reflect(engine::Reflector<BasketManager>& r);
    static BasketManager* Instance() { return instance.get(); }

    void Awake() override;

    // Makes a ball from `BasketBall` as a child of the point; the new ball, or null without a point
    // or a ball template.
    engine::GameObject* Add(engine::Transform* point);

    engine::Ref<engine::GameObject> BasketBall;
    std::vector<engine::Ref<engine::Transform>> RandomPoint1;
    std::vector<engine::Ref<engine::Transform>> RandomPoint2;
    std::vector<engine::Ref<engine::Transform>> ShootPoint1;
    std::vector<engine::Ref<engine::Transform>> ShootPoint2;

private:
    static inline engine::Ref<BasketManager> instance;
};

}  // namespace game
