#include "game/vehicles/CarManager.h"

#include "engine/core/Engine.h"

namespace game {

KV_REGISTER_COMPONENT(CarManager);

void CarManager::Reflect(engine::Reflector<CarManager>& r) {
    r.field("SpotLight", &CarManager::SpotLight)
        .field("PatrolCars", &CarManager::PatrolCars)
        .method("DestroyMinibanObj", &CarManager::DestroyMinibanObj);
}

void CarManager::Awake() {
    instance = engine::Ref<CarManager>(this);
}

void CarManager::DestroyMinibanObj(bool) {
    if (PatrolCars.size() < 3) return;
    if (engine::GameObject* car = PatrolCars[2].get()) engine::Engine::Get().Destroy(car);
    PatrolCars[2] = nullptr;
}

}  // namespace game
