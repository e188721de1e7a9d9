#pragma once
// The simplest chaser: a navigation agent heading for its goal, re-aimed on two frame slots when the
// goal has moved.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class NavMeshAgent;
}

namespace game {

class Enemy1 : public engine::Component {
    KV_COMPONENT(Enemy1, engine::Component)
public:
    static constexpr int kRetargetSlotA = 7;
    static constexpr int kRetargetSlotB = 15;

    static void Reflect(engine::Reflector<Enemy1>& r);

    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::GameObject> RigidCC;
    engine::Ref<engine::Transform> goal;
    engine::Ref<engine::NavMeshAgent> agent;

    void Start() override;
    void Update() override;
};

}  // namespace game
