#pragma once
// Sends a mob along the school entrance path with the path mover on its object.
#include "engine/anim/SplineMove.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class MobWayPointSearch : public engine::Component {
    KV_COMPONENT(MobWayPointSearch, engine::Component)
public:
    static constexpr const char* kPathName = "SchoolIN1";
    static constexpr float kSpeed = 3;

    static void Reflect(engine::Reflector<MobWayPointSearch>& r);

    void Start() override;
    // The path "SchoolIN1" once, walking to its first point first, at speed 3.
    void NextWayPoint();

    engine::Ref<engine::GameObject> m_Character;
    engine::Ref<engine::SplineMove> m_pathMover;
};

}  // namespace game
