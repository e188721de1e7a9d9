#pragma once
// The on-screen health bar of the played character.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Slider;
}

namespace game::PlayerRig {

class Health;

namespace UI {

class HealthMonitor : public engine::Component {
    KV_COMPONENT(HealthMonitor, engine::Component)
public:
    static void Reflect(engine::Reflector<HealthMonitor>& r);

    engine::Ref<engine::Slider> m_Slider;
    engine::Ref<engine::GameObject> m_Character;

    // Binds the bar to the character's health and sets its maximum.
    void AttachCharacter(engine::GameObject* character);

    void Awake() override;
    void OnDestroy() override;

private:
    void Detach();
    void OnHealthAmountChange(float value);

    engine::Ref<Health> health_;
};

}  // namespace UI
}  // namespace game::PlayerRig
