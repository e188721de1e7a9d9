#pragma once
// The mission manager of the world scene: the mission table in list order and the one clear operation
// every achievement goes through. A clear shows the banner, plays its sound, gives the mission's reward
// and, when the save slot holds this game, writes the table and the player's record at once in one
// store transaction. The table comes back when a saved game is loaded. The seat check that clears the
// ride, lesson and torture-seat missions is here too.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/world/Trophy.h"
#include "game/world/TrophyRecord.h"

namespace game {

class SitObject;

class TrophyManager : public engine::Component {
    KV_COMPONENT(TrophyManager, engine::Component)
public:
    static constexpr float kBannerSeconds = 3;
    static constexpr const char* kClearSound = "bukimiC";

    static void Reflect(engine::Reflector<TrophyManager>& r);
    static TrophyManager* Instance() { return instance.get(); }

    void Awake() override;
    void OnDestroy() override;

    // Clears every row of that mission not yet cleared, each with banner, sound, reward and save. A
    // mission cleared already, or one no row carries, changes nothing.
    void MissionClear(Trophy::ID tid);
    // True when the first row with that mission is cleared; false when no row has it.
    bool MissionCheck(Trophy::ID tid) const;
    // The mission's reward on the played character's record.
    void TrophyReward(Trophy::ID tid);
    // The check after the player sits down (on that seat) or lies down (no seat): lessons, rides and
    // torture seats.
    void SitAreaCheckAll(const SitObject* seat);

    // Writes the table under "trophys" and the slot suffix; false when the store refused it.
    bool Save();
    // Restores the cleared flags of a saved game (by position) and the world's high-speed flag.
    void Load();
    // Copies Clear from the stored rows onto the table, row by row, as far as both reach.
    void ClearCopy(const std::vector<TrophyRecord>& stored);

    void DebugLog(const std::string& message);
    void DebugLogError(const std::string& message);

    // "missions N/M" for the runner's status line; "missions none" without a table.
    static std::string StatusText();
    int ClearedCount() const;

    std::vector<Trophy> trophys;
    // The hidden cat's scrub collection runs (from the player's yes until the hand-in).
    // Not stored: a world entered again starts without it.
    static inline bool ScrubCollectRunning = false;
    bool ScrubCollectRunningValue() const { return ScrubCollectRunning; }
    void SetScrubCollectRunning(bool on) { ScrubCollectRunning = on; }

    // What the runner and the tests read: clears written at once, and those whose write failed.
    int ClearsSaved = 0;
    int ClearSavesFailed = 0;

private:
    // The runner's and the animation events' form: a number of the identifier table, else refused.
    void MissionClearByNumber(int tid);
    void ClearRow(Trophy& row);
    void ShowBanner(Trophy::ID tid) const;
    // The save slot holds this game: it was loaded from it, or saved to since this world started.
    static bool SlotHoldsThisGame();
    // The table and the player's record in one transaction; a failure keeps the clear for the next save.
    void SaveClear();
    void CheckLessons(float mx, float my, float mz);
    void CheckRides(float mx, float mz);
    void CheckTortureSeat(const SitObject& seat);

    static inline engine::Ref<TrophyManager> instance;
};

}  // namespace game
