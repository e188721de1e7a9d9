#pragma once
// A trigger volume that the camera enters: the named area's visibility flag of the world manager is
// on while the camera is inside.
#include <string>

#include "engine/core/Component.h"

namespace game {

class EnterArea : public engine::Component {
    KV_COMPONENT(EnterArea, engine::Component)
public:
    static void Reflect(engine::Reflector<EnterArea>& r);

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    std::string AreaName;
    int num = 0;
};

}  // namespace game
