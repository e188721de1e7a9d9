#pragma once
// The scrub collection quest's count: how many creatures the player has found of how many. The
// creatures themselves (placing them, their counter panel, the show at the end) are entry points that
// only log so far; the place events work completes them.
#include "engine/core/Component.h"

namespace game {

class ScrubManager : public engine::Component {
    KV_COMPONENT(ScrubManager, engine::Component)
public:
    static void Reflect(engine::Reflector<ScrubManager>& r);
    static ScrubManager* Instance() { return instance.get(); }

    int MaxScrub = 10;
    int CollectedScrub = 0;

    void StartMakeScrub();
    // One more creature found.
    void AddScrub();
    // True once every creature is found; then the quest's mission is cleared.
    bool ClearCheck();
    void ClearShowScrub();
    void HideInvoke();

    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<ScrubManager> instance;
};

}  // namespace game
