/*
 * Makes the two answers callable by name through reflection. Each one writes a log line with the
 * object's name and keeps no state, so their order and repetition do not matter.
 */
#include "game/world/YuenchiSwitchSpeedTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

KV_REGISTER_COMPONENT(YuenchiSwitchSpeedTrigger);

void YuenchiSwitchSpeedTrigger::Reflect(engine::Reflector<YuenchiSwitchSpeedTrigger>& r) {
    r.method("SpeedUp", &YuenchiSwitchSpeedTrigger::SpeedUp).method("SpeedDown", &YuenchiSwitchSpeedTrigger::SpeedDown);
}

void YuenchiSwitchSpeedTrigger::SpeedUp() {
    engine::LogInfo("{}: speed up", gameObject().name());
}

void YuenchiSwitchSpeedTrigger::SpeedDown() {
    engine::LogInfo("{}: speed down", gameObject().name());
}

}  // namespace game
