/*
 * Registers Canvas and reflects its sorting order as a field, `shown` as a property.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"

namespace engine {

KV_REGISTER_COMPONENT(Canvas);

void Canvas::Reflect(Reflector<Canvas>& r) {
    r.field("sortingOrder", &Canvas::sortingOrder).property("shown", &Canvas::shown);
}

}  // namespace engine
