#pragma once
// Marks an object that a stand-in spot moves while nobody sees it; it does nothing itself.
#include "engine/core/Component.h"

namespace game {

class WarpObjOnVisible : public engine::Component {
    KV_COMPONENT(WarpObjOnVisible, engine::Component)
public:
    static void Reflect(engine::Reflector<WarpObjOnVisible>& r);
};

}  // namespace game
