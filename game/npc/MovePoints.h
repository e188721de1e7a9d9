#pragma once
// One authored route of the move-point registry: its points in order (the connection lists beside
// them are kept for the authors and not walked).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace game {

class MovePoints : public engine::Component {
    KV_COMPONENT(MovePoints, engine::Component)
public:
    static void Reflect(engine::Reflector<MovePoints>& r);

    std::string Setumei;  // the authors' note
    std::vector<engine::Ref<engine::Transform>> MovePointCnct0;
    std::vector<engine::Ref<engine::Transform>> MovePoint;
    std::vector<engine::Ref<engine::Transform>> MovePointCnct1;
};

}  // namespace game
