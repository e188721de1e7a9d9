#pragma once
// Holds objects that outlive the world scene until the title starts and destroys them.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class DestroyManager : public engine::Component {
    KV_COMPONENT(DestroyManager, engine::Component)
public:
    static void Reflect(engine::Reflector<DestroyManager>& r);

    // The one holder; null (after an error line) when there is none.
    static DestroyManager* Instance();

    // A copy that is not the instance destroys its object; the instance is kept across loads.
    void Awake() override;

    void AddDestroyObj(engine::GameObject* obj);
    // Destroys the entries that still exist, in list order, and empties the list.
    void DestoryAll();

    std::vector<engine::Ref<engine::GameObject>> DestroyObj;

private:
    static inline engine::Ref<DestroyManager> instance;
};

}  // namespace game
