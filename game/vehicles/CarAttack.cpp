/*
 * Turns collisions of a car into damage credited to whoever drives it. SetAttacker chooses that
 * originator and AttackSwitch opens or closes the damage, while OnCollisionEnter reads both at the
 * moment of impact. The speech links are kept beside them and are dropped together by ChatOFF.
 */
#include "game/vehicles/CarAttack.h"

#include <glm/geometric.hpp>

#include "game/character/rig/Health.h"
#include "game/conversation/ChatEvent.h"

namespace game {

KV_REGISTER_COMPONENT(CarAttack);

void CarAttack::Reflect(engine::Reflector<CarAttack>& r) {
    r.field("m_Originator", &CarAttack::m_Originator)
        .field("m_ChatEvent", &CarAttack::m_ChatEvent)
        .field("Passenger_ChatEvent", &CarAttack::Passenger_ChatEvent)
        .field("m_Colliders", &CarAttack::m_Colliders)
        .field("PassengerChatOffsetYBU", &CarAttack::PassengerChatOffsetYBU)
        .field("ON", &CarAttack::ON)
        .field("isPlayer", &CarAttack::isPlayer)
        .field("Sex", &CarAttack::Sex)
        .method("ChatOFF", &CarAttack::ChatOFF);
}

// Never without an originator: a car nobody set up drives itself.
void CarAttack::Awake() {
    if (!m_Originator) m_Originator = engine::Ref<engine::GameObject>(&gameObject());
}

void CarAttack::OnCollisionEnter(const engine::Collision& collision) {
    if (!ON) return;
    engine::GameObject* other = collision.gameObject.get();
    // The search climbs through the parents, so a hit on a child collider still finds its
    // character.
    auto* health = other ? other->GetComponentInParent<PlayerRig::Health>() : nullptr;
    // The originator is left out so that a car can't hurt its own driver, and a character with no
    // health left isn't hit again.
    if (!health || &health->gameObject() == m_Originator.get() || health->m_CurrentHealth <= 0) return;
    const float speed = glm::length(collision.relativeVelocity);
    if (speed < kMinHitSpeed) return;
    // An impact at 5 m/s deals 10 damage; one at exactly 2 m/s still counts and deals 4.
    health->Damage(speed * kDamagePerSpeed, other->transform().position(), collision.relativeVelocity * 0.5f,
                   m_Originator.get());
}

void CarAttack::SetAttacker(engine::GameObject* character) {
    m_Originator = engine::Ref<engine::GameObject>(character);
    if (character) m_ChatEvent = engine::Ref<ChatEvent>(character->GetComponent<ChatEvent>());
}

// The two flags are independent: colliders can stay enabled while damage is off.
void CarAttack::AttackSwitch(bool on, bool collidersOn) {
    ON = on;
    for (const auto& ref : m_Colliders)
        if (engine::Collider* c = ref.get()) c->setEnabled(collidersOn);
}

void CarAttack::ChatOFF() {
    if (ChatEvent* passenger = Passenger_ChatEvent.get()) {
        // The offset is put back before the link is cleared, as the link is the way to reach the
        // passenger.
        passenger->ChatOffsetY = PassengerChatOffsetYBU;
        Passenger_ChatEvent = nullptr;
    }
    m_ChatEvent = nullptr;
    Sex = -1;
}

}  // namespace game
