#pragma once
// A stand-in spot: when its own renderer goes out of every camera's sight, `WarpObj` is moved to it,
// so the real object appears there unseen.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class WarpObjOnVisibleDummy : public engine::Component {
    KV_COMPONENT(WarpObjOnVisibleDummy, engine::Component)
public:
    static void Reflect(engine::Reflector<WarpObjOnVisibleDummy>& r);

    void OnBecameInvisible() override;

    engine::Ref<engine::GameObject> WarpObj;
};

}  // namespace game
