/*
 * Runs the overridable Init behind a reflected flag.
 */
#include "game/core/ComponentWithInit.h"

namespace game {

KV_REGISTER_COMPONENT(ComponentWithInit);

void ComponentWithInit::Reflect(engine::Reflector<ComponentWithInit>& r) {
    r.field("_isInitialized", &ComponentWithInit::_isInitialized);
    r.method("InitIfNeeded", &ComponentWithInit::InitIfNeeded);
}

void ComponentWithInit::InitIfNeeded() {
    if (_isInitialized) return;
    Init();
    // Set after Init returns, so Init must not call InitIfNeeded itself.
    _isInitialized = true;
}

}  // namespace game
