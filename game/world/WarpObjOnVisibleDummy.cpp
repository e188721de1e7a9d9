/*
 * Moves the linked object here when this one leaves sight. Only the position is copied, and an
 * empty reference does nothing.
 */
#include "game/world/WarpObjOnVisibleDummy.h"

#include "engine/core/Transform.h"

namespace game {

KV_REGISTER_COMPONENT(WarpObjOnVisibleDummy);

void WarpObjOnVisibleDummy::Reflect(engine::Reflector<WarpObjOnVisibleDummy>& r) {
    r.field("WarpObj", &WarpObjOnVisibleDummy::WarpObj);
}

void WarpObjOnVisibleDummy::OnBecameInvisible() {
    if (engine::GameObject* o = WarpObj.get()) o->transform().setPosition(transform().position());
}

}  // namespace game
