/*
 * Sets a bool when a collider with the chosen tag enters and clears it when one leaves. No count
 * is kept, so the latest event decides; a null flag still lets entry be logged.
 */
#include "game/world/AreaFlagTrigger.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"

namespace game {

KV_REGISTER_COMPONENT(AreaFlagTrigger);

void AreaFlagTrigger::Reflect(engine::Reflector<AreaFlagTrigger>&) {}

void AreaFlagTrigger::LogEntry() const {
    if (line_) engine::LogInfo("{}", line_);
}

void AreaFlagTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(tag_)) return;
    LogEntry();
    if (bool* flag = Flag()) *flag = true;
}

void AreaFlagTrigger::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag(tag_)) return;
    if (bool* flag = Flag()) *flag = false;
}

}  // namespace game
