#pragma once
// The volume of something to eat, drink or use in place: the player stepping in gets the action (and,
// with OnSit, the seat above it); stepping out takes the action back.
#include "engine/core/Component.h"

namespace game {

class EatTrigger : public engine::Component {
    KV_COMPONENT(EatTrigger, engine::Component)
public:
    static void Reflect(engine::Reflector<EatTrigger>& r);

    int actionType = 0;  // GenericAction::Type (scene files keep "type" for the component type)
    bool OnSit = false;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
