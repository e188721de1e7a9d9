#pragma once
// The collision damage of a car (or of a ridden animal): who drives it (the driver, or the car
// itself while nobody does), whether it deals damage now, and the speech links through which it
// shouts. The car damage work completes its collision handling.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace game {

class ChatEvent;

class CarAttack : public engine::Component {
    KV_COMPONENT(CarAttack, engine::Component)
public:
    static void Reflect(engine::Reflector<CarAttack>& r);

    engine::Ref<engine::GameObject> m_Originator;
    engine::Ref<ChatEvent> m_ChatEvent;
    engine::Ref<ChatEvent> Passenger_ChatEvent;
    std::vector<engine::Ref<engine::Collider>> m_Colliders;
    float PassengerChatOffsetYBU = 0;
    bool ON = false;
    bool isPlayer = false;
    int Sex = -1;

    // Hits slower than this (m/s) do nothing.
    static constexpr float kMinHitSpeed = 2;
    static constexpr float kDamagePerSpeed = 2;

    void Awake() override;
    // While on, a character it runs into takes damage by its speed, from its driver.
    void OnCollisionEnter(const engine::Collision& collision) override;

    // The driver (or the car itself); its speech component speaks for the car.
    void SetAttacker(engine::GameObject* character);
    void AttackSwitch(bool on, bool collidersOn);
    void ChatOFF();
};

}  // namespace game
