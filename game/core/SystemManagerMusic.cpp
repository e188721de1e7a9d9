// The main music by place and time of day, battle music on demand and the school chimes.
#include <array>
#include <string_view>

#include "game/character/DanceTrigger.h"
#include "game/core/SoundManager.h"
#include "game/core/SystemManager.h"

namespace game {

namespace {

constexpr std::string_view kClipMorning = "audiostock_67673s";
constexpr std::string_view kClipAfternoon = "audiostock_55898s";
constexpr std::string_view kClipAfterSchool = "audiostock_138474s";
constexpr std::string_view kClipYuenchi = "audiostock_113067s";
constexpr std::string_view kClipBattle1 = "audiostock_95988s";
constexpr std::string_view kClipBattleUFO = "audiostock_83421";
constexpr std::string_view kClipTeddyShow = "audiostock_137981s";
constexpr std::string_view kClipChime = "chime_longs";

// Seconds since midnight, as GameTime counts them: 15 × 3600 = 54000, 12 × 3600 = 43200, 7 × 3600
// = 25200.
constexpr float kAfterSchoolFrom = 54000;  // 15:00
constexpr float kAfternoonFrom = 43200;    // 12:00
constexpr float kMorningFrom = 25200;      // 07:00

// The amusement park, open bounds on x and z.
bool InPark(float x, float z) {
    return x > -266.43f && z < -6.1f && x < -61.2f && z > -226.6f;
}

// The value is what chimeFlag holds once the row has rung, so it must differ from row to row.
struct ChimeRow {
    std::string_view time;
    int value;
};

constexpr std::array<ChimeRow, 12> kChimes{{
    {"08:30", 0},
    {"08:40", 1},
    {"09:40", 2},
    {"10:30", 3},
    {"10:40", 4},
    {"11:30", 5},
    {"11:40", 6},
    {"12:30", 7},
    {"13:10", 8},
    {"14:00", 9},
    {"14:10", 10},
    {"15:00", 11},
}};
// Has to match the value of the last row in kChimes.
constexpr int kLastChime = 11;  // the 15:00 chime also opens the after-school obstacles

void PlayMusic(std::string_view clip) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayBgm(clip);
}

// A dance whose object, or a parent of it, is inactive counts as no dance, so pausing and resuming
// leave it alone.
DanceTrigger* ActiveDance() {
    DanceTrigger* dance = DanceTrigger::Instance();
    return dance && dance->gameObject().activeInHierarchy() ? dance : nullptr;
}

}  // namespace

// The ID is recorded along with the clip because Play_BGM_Main compares it; without it the clip
// would be started again on each call.
void SystemManager::Play_BGM_Morning() {
    Sound_BGM_MainID = BGM_MainID::main_Morning;
    PlayMusic(kClipMorning);
}

void SystemManager::Play_BGM_Afternoon() {
    Sound_BGM_MainID = BGM_MainID::main_Afternoon;
    PlayMusic(kClipAfternoon);
}

void SystemManager::Play_BGM_AfterSchool() {
    Sound_BGM_MainID = BGM_MainID::main_AfterShool;
    PlayMusic(kClipAfterSchool);
}

void SystemManager::Play_BGM_Yuenchi() {
    Sound_BGM_MainID = BGM_MainID::Yuenchi;
    PlayMusic(kClipYuenchi);
}

void SystemManager::Play_BGM_Battle1() {
    Sound_BGM_MainID = BGM_MainID::Battle1;
    PlayMusic(kClipBattle1);
}

void SystemManager::Play_BGM_BattleUFO() {
    Sound_BGM_MainID = BGM_MainID::BattleUFO;
    PlayMusic(kClipBattleUFO);
}

// Sound_BGM_MainID is left alone, so Play_BGM_Main starts nothing over the show while place and
// period still match the ID recorded before.
void SystemManager::Play_BGM_TeddyShow() {
    PlayMusic(kClipTeddyShow);
}

void SystemManager::Play_chime() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySe(kClipChime);
}

// The park wins over the hour. Outside it the thresholds are tried from the latest down: 50000
// fails 54000 but passes 43200, so the afternoon clip plays. The comparisons are strict, so 43200
// itself is still morning. At 25200 or earlier no branch applies and the current music goes on.
// After battle music the ID differs, so the next call brings the main music back.
void SystemManager::Play_BGM_Main() {
    if (InPark(Mx, Mz)) {
        if (Sound_BGM_MainID != BGM_MainID::Yuenchi) Play_BGM_Yuenchi();
        return;
    }
    if (GameTime > kAfterSchoolFrom) {
        if (Sound_BGM_MainID != BGM_MainID::main_AfterShool) Play_BGM_AfterSchool();
    } else if (GameTime > kAfternoonFrom) {
        if (Sound_BGM_MainID != BGM_MainID::main_Afternoon) Play_BGM_Afternoon();
    } else if (GameTime > kMorningFrom) {
        if (Sound_BGM_MainID != BGM_MainID::main_Morning) Play_BGM_Morning();
    }
}

// Only the two battle IDs are acted on; other values leave the music as it is.
void SystemManager::PlayBGM_FromID(int bgmID) {
    if (bgmID == static_cast<int>(BGM_MainID::BattleUFO))
        Play_BGM_BattleUFO();
    else if (bgmID == static_cast<int>(BGM_MainID::Battle1))
        Play_BGM_Battle1();
}

void SystemManager::BattleCheckBGM() {
    BattleCntAdd(nullptr, true);
}

void SystemManager::PauseDanceBGM() {
    if (DanceTrigger* dance = ActiveDance()) dance->BGMPause();
}

void SystemManager::ResumeDanceBGM() {
    if (DanceTrigger* dance = ActiveDance()) dance->BGMResume();
}

// A chime time can stay in TimeStr over many calls. The first call rings and stores the row's
// value; later ones find chimeFlag equal and skip the row. The flag moves on with the next chime,
// so 08:30 can ring again after 15:00 has set it to 11.
void SystemManager::ChimeCheck() {
    for (const ChimeRow& row : kChimes) {
        if (chimeFlag == row.value || TimeStr.find(row.time) == std::string::npos) continue;
        Play_chime();
        chimeFlag = row.value;
        // Tied to the ring itself, so the obstacles are switched on once per 15:00 chime, and
        // empty slots are skipped.
        if (row.value == kLastChime)
            for (const auto& obstacle : NavMeshObstacleAfterSchool)
                if (engine::GameObject* go = obstacle.get()) go->SetActive(true);
        return;
    }
}

}  // namespace game
