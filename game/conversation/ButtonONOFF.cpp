/*
 * Registers a marker component that has no fields to reflect.
 */
#include "game/conversation/ButtonONOFF.h"

namespace game {

KV_REGISTER_COMPONENT(ButtonONOFF);

void ButtonONOFF::Reflect(engine::Reflector<ButtonONOFF>&) {}

}  // namespace game
