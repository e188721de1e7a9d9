#pragma once
// The mission manager of the world scene: the mission table in list order. The mission work completes
// it (messages, rewards, saving); the world manager clears and checks missions.
#include <vector>

#include "engine/core/Component.h"
#include "game/world/Trophy.h"

namespace game {

class SitObject;

class TrophyManager : public engine::Component {
    KV_COMPONENT(TrophyManager, engine::Component)
public:
    static void Reflect(engine::Reflector<TrophyManager>& r);
    static TrophyManager* Instance() { return instance.get(); }

    void Awake() override;

    // Marks the rows with that identifier cleared; a cleared mission or an unknown one changes nothing.
    void MissionClear(Trophy::ID tid);
    // True when the first row with that identifier is cleared.
    bool MissionCheck(Trophy::ID tid) const;
    // Clears the missions the player's seat and place qualify for; the missions work completes it.
    void SitAreaCheckAll(const SitObject* /*seat*/) {}

    std::vector<Trophy> trophys;
    // The hidden cat's scrub collection runs (from the player's yes until the hand-in).
    // Not stored: a world entered again starts without it.
    static inline bool ScrubCollectRunning = false;
    bool ScrubCollectRunningValue() const { return ScrubCollectRunning; }
    void SetScrubCollectRunning(bool on) { ScrubCollectRunning = on; }

private:
    void MissionClearByNumber(int tid) { MissionClear(static_cast<Trophy::ID>(tid)); }

    static inline engine::Ref<TrophyManager> instance;
};

}  // namespace game
