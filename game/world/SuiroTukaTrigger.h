#pragma once
// One volume of the waterway passage: whatever body comes in (a walker, a car, something floating)
// reports the volume's number to the waterway's progress.
#include "engine/core/Component.h"

namespace game {

class SuiroTukaTrigger : public engine::Component {
    KV_COMPONENT(SuiroTukaTrigger, engine::Component)
public:
    static void Reflect(engine::Reflector<SuiroTukaTrigger>& r);

    void OnTriggerEnter(engine::Collider& other) override;

    // The volume's number along the waterway, 1 to 4.
    int num = 1;
};

}  // namespace game
