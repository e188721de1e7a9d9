#pragma once
// A volume that shows one object while the player is inside (or, with `UnVisible`, hides it while the
// player is inside). The object starts hidden unless `OnStartVisible` is set.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class EnterVisibleTrigger : public engine::Component {
    KV_COMPONENT(EnterVisibleTrigger, engine::Component)
public:
    static void Reflect(engine::Reflector<EnterVisibleTrigger>& r);

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    engine::Ref<engine::GameObject> Obj;
    bool OnStartVisible = false;
    bool UnVisible = false;
};

}  // namespace game
