#pragma once
// The template ragdolls of the world scene, one per rig family; a body's ragdoll generator copies the
// limb colliders, bodies and joints of its family's template.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class RagdollManager : public engine::Component {
    KV_COMPONENT(RagdollManager, engine::Component)
public:
    static void Reflect(engine::Reflector<RagdollManager>& r);
    static RagdollManager* Instance() { return instance.get(); }

    engine::Ref<engine::GameObject> RagdollGirl;
    engine::Ref<engine::GameObject> RagdollBoy;
    engine::Ref<engine::GameObject> RagdollGirlMixamo;
    engine::Ref<engine::GameObject> RagdollBoyMixamo;

    void Awake() override;

private:
    static inline engine::Ref<RagdollManager> instance;
};

}  // namespace game
