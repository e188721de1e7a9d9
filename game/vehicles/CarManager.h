#pragma once
// The car manager of the world scene. The vehicles work completes it; the world manager uses the car
// spot light and removes the third patrol car on small devices.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class CarManager : public engine::Component {
    KV_COMPONENT(CarManager, engine::Component)
public:
    static void Reflect(engine::Reflector<CarManager>& r);
    static CarManager* Instance() { return instance.get(); }

    void Awake() override;

    // Destroys the third patrol car and empties its slot (the flag has no effect).
    void DestroyMinibanObj(bool bl);

    engine::Ref<engine::GameObject> SpotLight;
    std::vector<engine::Ref<engine::GameObject>> PatrolCars;

private:
    static inline engine::Ref<CarManager> instance;
};

}  // namespace game
