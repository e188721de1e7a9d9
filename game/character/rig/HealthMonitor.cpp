/*
 * Keeps a slider in step with the health of one character. Attaching copies the maximum and
 * current health into the slider and then registers for the character's health event, whose value
 * goes straight to the slider. The character field doubles as the record of whom to unregister
 * from on a later attach or on destruction.
 */
#include "game/character/rig/HealthMonitor.h"

#include "engine/ui/Slider.h"
#include "game/character/rig/EventHandler.h"
#include "game/character/rig/Health.h"

namespace game::PlayerRig::UI {

KV_REGISTER_COMPONENT(HealthMonitor);

void HealthMonitor::Reflect(engine::Reflector<HealthMonitor>& r) {
    r.field("m_Slider", &HealthMonitor::m_Slider).field("m_Character", &HealthMonitor::m_Character);
}

void HealthMonitor::Awake() {
    if (!m_Slider) m_Slider = engine::Ref<engine::Slider>(gameObject().GetComponent<engine::Slider>());
    if (engine::GameObject* c = m_Character.get()) AttachCharacter(c);
}

void HealthMonitor::OnDestroy() {
    Detach();
}

void HealthMonitor::Detach() {
    if (engine::GameObject* old = m_Character.get())
        EventHandler::UnregisterEvent(old, "OnHealthAmountChange", this, &HealthMonitor::OnHealthAmountChange);
    health_ = {};
}

void HealthMonitor::AttachCharacter(engine::GameObject* character) {
    // Must run before m_Character is overwritten, because it unregisters from whatever that field
    // holds; in the other order the previous character would keep driving this bar.
    Detach();
    m_Character = engine::Ref<engine::GameObject>(character);
    if (!character) return;
    Health* health = character->GetComponent<Health>();
    health_ = engine::Ref<Health>(health);
    if (!health) return;
    if (engine::Slider* s = m_Slider.get()) {
        s->maxValue = health->m_MaxHealth;
        s->SetValueWithoutNotify(health->m_CurrentHealth);
    }
    EventHandler::RegisterEvent(character, "OnHealthAmountChange", this, &HealthMonitor::OnHealthAmountChange);
}

void HealthMonitor::OnHealthAmountChange(float value) {
    if (engine::Slider* s = m_Slider.get()) s->SetValueWithoutNotify(value);
}

}  // namespace game::PlayerRig::UI
