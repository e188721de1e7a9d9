#pragma once
// The segway obstacle course. The events work completes it (its start, timing and checkpoints);
// the segway ride shows the current checkpoint while riding.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class SyogaibutuManager : public engine::Component {
    KV_COMPONENT(SyogaibutuManager, engine::Component)
public:
    static void Reflect(engine::Reflector<SyogaibutuManager>& r);
    static SyogaibutuManager* Instance() { return instance.get(); }

    void Awake() override;
    // When the course has begun, shows or hides its current checkpoint.
    void SegwayRide(bool show);

    int Checked = -1;  // the checkpoint reached; -1 before the course begins
    std::vector<engine::Ref<engine::GameObject>> CheckPoint;

private:
    static inline engine::Ref<SyogaibutuManager> instance;
};

}  // namespace game
