#pragma once
// The collect-ten event's count of collected items. Only the count is here so far; the events work
// completes it with its counter panel.
#include "engine/core/Component.h"

namespace game {

class ScrubManager : public engine::Component {
    KV_COMPONENT(ScrubManager, engine::Component)
public:
    static void Reflect(engine::Reflector<ScrubManager>& r);
    static ScrubManager* Instance() { return instance.get(); }

    void Awake() override;
    void AddScrub();

    int ScrubCnt = 0;

private:
    static inline engine::Ref<ScrubManager> instance;
};

}  // namespace game
