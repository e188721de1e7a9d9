#pragma once
// The car manager of the world scene. The vehicles work completes it; the world manager uses the car
// spot light, removes the third patrol car on small devices and puts the player's cars back.
#include <vector>

#include "engine/core/Math.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class CarManager : public engine::Component {
    KV_COMPONENT(CarManager, engine::Component)
public:
    static void Reflect(engine::Reflector<CarManager>& r);
    static CarManager* Instance() { return instance.get(); }

    void Awake() override;
    void Start() override;

    // Destroys the third patrol car and empties its slot (the flag has no effect).
    void DestroyMinibanObj(bool bl);

    // Car n of the player's back where it stood when the world started; repaired once cars can break.
    void ResetMyCars(int n);
    // Every car of the player's, in order.
    void ResetMyCars();

    engine::Ref<engine::GameObject> SpotLight;
    // Where the spot light sits on the car being driven.
    engine::Vec3 SpotLightPos{0, 1.2f, 1.8f};
    engine::Quat SpotLightRotate{1, 0, 0, 0};
    std::vector<engine::Ref<engine::GameObject>> MyCars;
    std::vector<engine::Ref<engine::GameObject>> PatrolCars;

private:
    struct Pose {
        engine::Vec3 position{0};
        engine::Quat rotation{1, 0, 0, 0};
    };
    std::vector<Pose> spawnPoses_;
    static inline engine::Ref<CarManager> instance;
};

}  // namespace game
