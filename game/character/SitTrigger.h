#pragma once
// A small volume in front of a seat: the player stepping in is handed the seat (its Action button then
// sits there, taken or not); stepping out before sitting takes it back.
#include "engine/core/Component.h"

namespace game {

class SitObject;

class SitTrigger : public engine::Component {
    KV_COMPONENT(SitTrigger, engine::Component)
public:
    static void Reflect(engine::Reflector<SitTrigger>& r);

    engine::Ref<SitObject> Sitobj;
    bool SitEventInstant = false;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
