#pragma once
// The swan boats of the park pond. The events work completes it; the world manager shows and hides
// them by the player's place.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class SwanManager : public engine::Component {
    KV_COMPONENT(SwanManager, engine::Component)
public:
    static void Reflect(engine::Reflector<SwanManager>& r);
    static SwanManager* Instance() { return instance.get(); }

    void Awake() override;

    // Shows the boats when the last one is hidden; hides every shown boat nobody sits in.
    void SwanShow();
    void SwanHide();

    std::vector<engine::Ref<engine::GameObject>> Swans;

private:
    static inline engine::Ref<SwanManager> instance;
};

}  // namespace game
