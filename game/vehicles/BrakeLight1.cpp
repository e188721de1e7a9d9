/*
 * Copies the car's brake state to a renderer each frame: Start finds the renderer on the same
 * object, and Update shows it for a brake input above 0.
 */
#include "game/vehicles/BrakeLight1.h"

#include "engine/core/GameObject.h"
#include "game/vehicles/PlayerCar.h"

namespace game {

KV_REGISTER_COMPONENT(BrakeLight1);

void BrakeLight1::Reflect(engine::Reflector<BrakeLight1>& r) {
    r.field("car", &BrakeLight1::car);
}

void BrakeLight1::Start() {
    m_Renderer = engine::Ref<engine::Renderer>(GetComponent<engine::Renderer>());
}

void BrakeLight1::Update() {
    const PlayCar::PlayerCar* owner = car.get();
    engine::Renderer* light = m_Renderer.get();
    if (!owner || !light) return;
    light->setEnabled(owner->BrakeInput() > 0);
}

}  // namespace game
