#pragma once
// The sushi bar. The events work completes it; the world manager opens and closes it by the clock.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class SusiyaManager : public engine::Component {
    KV_COMPONENT(SusiyaManager, engine::Component)
public:
    static void Reflect(engine::Reflector<SusiyaManager>& r);
    static SusiyaManager* Instance() { return instance.get(); }

    void Awake() override;

    void OpenShop();
    void CloseShop();

    bool Open = false;
    engine::Ref<engine::GameObject> DoorTrigger;
    engine::Ref<engine::GameObject> Cook;
    engine::Ref<engine::GameObject> ClosedSign;

private:
    static inline engine::Ref<SusiyaManager> instance;
};

}  // namespace game
