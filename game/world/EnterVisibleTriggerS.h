#pragma once
// A volume that shows a group of objects while the player's body is inside (or, with `UnVisible`,
// hides them while it is inside). The group starts hidden unless `OnStartVisible` is set; with
// `OnStartUnVisible` it is hidden once more on the first frame, after everything has started.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class EnterVisibleTriggerS : public engine::Component {
    KV_COMPONENT(EnterVisibleTriggerS, engine::Component)
public:
    static void Reflect(engine::Reflector<EnterVisibleTriggerS>& r);

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    std::vector<engine::Ref<engine::GameObject>> Objs;
    bool OnStartVisible = false;
    bool OnStartUnVisible = false;
    bool UnVisible = false;

private:
    static bool IsPlayerBody(const engine::Collider& other);
    void SetAll(bool on);
};

}  // namespace game
