#pragma once
// Gives a body a fixed pose once, on its first frame (type 0: a passenger's hands on the dashboard),
// then switches itself off.
#include "engine/core/Component.h"

namespace game {

class RagdollGenerater;

class PoseSet : public engine::Component {
    KV_COMPONENT(PoseSet, engine::Component)
public:
    static void Reflect(engine::Reflector<PoseSet>& r);

    int mType = 0;
    engine::Ref<RagdollGenerater> m_RagdollGenerater;

    void Update() override;
};

}  // namespace game
