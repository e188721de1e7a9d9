/*
 * Registers the label component and lists its text, font size and colour for reflection.
 */
#include "engine/ui/Text.h"

#include "engine/core/GameObject.h"

namespace engine {

KV_REGISTER_COMPONENT(Text);

void Text::Reflect(Reflector<Text>& r) {
    r.field("text", &Text::text).field("fontSize", &Text::fontSize).field("color", &Text::color);
}

}  // namespace engine
