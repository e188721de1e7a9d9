#pragma once
// The simple car's brake light: its renderer shows while the car brakes.
#include "engine/core/Component.h"
#include "engine/render/Renderer.h"

namespace game {

namespace PlayCar {
class PlayerCar;
}

class BrakeLight1 : public engine::Component {
    KV_COMPONENT(BrakeLight1, engine::Component)
public:
    static void Reflect(engine::Reflector<BrakeLight1>& r);

    void Start() override;
    void Update() override;

    engine::Ref<PlayCar::PlayerCar> car;
    engine::Ref<engine::Renderer> m_Renderer;
};

}  // namespace game
