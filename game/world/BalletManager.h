#pragma once
// The ballet points of the school: two authored lists of spots for the activity. Nothing in the game
// reads them yet; `Add` is there for authored bindings and does nothing.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace game {

class BalletManager : public engine::Component {
    KV_COMPONENT(BalletManager, engine::Component)
public:
    static void Reflect(engine::Reflector<BalletManager>& r);
    static BalletManager* Instance() { return instance.get(); }

    void Awake() override;

    void Add(engine::Transform* point);

    std::vector<engine::Ref<engine::Transform>> RandomPoint1;
    std::vector<engine::Ref<engine::Transform>> RandomPoint2;

private:
    static inline engine::Ref<BalletManager> instance;
};

}  // namespace game
