/*
 * Holds the mission table and clears missions, whether asked by number, by identifier or by the
 * seat check. New clears meet in ClearRow, which shows the banner, sets the flag, gives the reward
 * and saves last, so that flag and reward are in place before the save. SitAreaCheckAll picks
 * missions from the player's place, the lesson's teacher and the seat; it can run repeatedly
 * because cleared rows are skipped. Load brings back only the clear flags, by row position, so
 * saved tables depend on the order of the rows.
 */
#include "game/world/TrophyManager.h"

#include <algorithm>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"
#include "engine/store/SaveStore.h"
#include "engine/store/StoreTransaction.h"
#include "game/character/CharacterStatus.h"
#include "game/character/SitObject.h"
#include "game/character/rig/Abilities/Sit.h"
#include "game/core/Localize.h"
#include "game/core/SaveGameManager.h"
#include "game/core/SoundManager.h"
#include "game/core/SystemManager.h"
#include "game/npc/CharacterAI.h"
#include "game/npc/StudentManager.h"
#include "game/ui/CanvasTrophyMessageManager.h"

namespace game {

KV_REGISTER_COMPONENT(TrophyManager);

namespace {

using ID = Trophy::ID;

constexpr float kLessonHeightBand = 2;     // the teacher stands on the player's floor
constexpr float kKateikaSqrDistance = 40;  // the home-economics teacher near enough though unseen
constexpr float kKateikaFloorLow = 3, kKateikaFloorHigh = 6;

// A box of the park on the ground plane, all bounds exclusive.
struct RideBox {
    ID mission;
    float x0, x1, z0, z1;
    bool Holds(float x, float z) const { return x0 < x && x < x1 && z0 < z && z < z1; }
};
// The five boxes do not overlap, so one position clears at most one ride by place.
constexpr RideBox kCoffeeCup{ID::Yuenchi_CoffeeCup, -120, -102, -161, -145};
constexpr RideBox kKanransya{ID::Yuenchi_Kanransya, -148, -137, -152, -85};
constexpr RideBox kSwanBoat{ID::Yuenchi_SwanBoat, -227, -179, -141, -85};
constexpr RideBox kFreeFall{ID::Yuenchi_FreeFall, -240, -108, -191, -179};
constexpr RideBox kTeddy{ID::Yuenchi_Teddy, -120, -87, -88, -46};

struct NamedSeat {
    std::string_view name;
    ID mission;
};
constexpr NamedSeat kTortureSeats[] = {{"GoumonDenkiIsu", ID::GoumonDenkiIsu},
                                       {"GoumonHarituke", ID::GoumonHarituke},
                                       {"GoumonKousoku", ID::GoumonKousoku},
                                       {"GoumonSankakuMokuba", ID::GoumonSankakuMokuba}};

// Without a Localize the key itself is the text, so a banner can still be built.
std::string Text(std::string_view key) {
    const Localize* texts = Localize::Instance();
    return texts ? texts->FindKey(key) : std::string(key);
}

// A value without a name gives a null pointer, which must not reach the string's constructor; it
// becomes an empty string.
std::string IdName(ID tid) {
    const char* name = engine::TypeOf<ID>().enumName(static_cast<int64_t>(tid));
    return name ? name : "";
}

CharacterStatus* PlayerStatus() {
    SystemManager* world = SystemManager::Instance();
    return world ? world->m_CharacterStatus.get() : nullptr;
}

// A teacher of the roster in a lesson: its current timetable entry is a teaching one.
bool Teaching(const engine::GameObject& teacher) {
    const CharacterAI* ai = teacher.GetComponent<CharacterAI>();
    return ai && ai->AItitle.find("Teach") != std::string::npos;
}

// A body without a status counts as unseen.
bool OnScreen(const engine::GameObject& body) {
    const CharacterStatus* status = body.GetComponent<CharacterStatus>();
    return status && status->IsBodyRendered();
}

// The Japanese and English lessons: the teacher teaches on the player's floor and is seen.
bool InClassWith(const engine::GameObject* teacher, float my) {
    if (!teacher) return false;
    const float height = teacher->transform().position().y;
    // The height difference must be below 2: with the player at 5, a teacher at 6.9 counts and one
    // at 7 does not.
    return std::abs(height - my) < kLessonHeightBand && OnScreen(*teacher) && Teaching(*teacher);
}

bool InKateikaRoom(float mx, float my, float mz) {
    return 19.6f < mx && mx < 35.23f && 4 < my && my < 7.174f && 88 < mz && mz < 97.73f;
}

}  // namespace

void TrophyManager::Reflect(engine::Reflector<TrophyManager>& r) {
    // The reflected MissionClear is the numbered version, so calls by name pass its range check
    // before the cast.
    r.field("trophys", &TrophyManager::trophys)
        .field("ClearsSaved", &TrophyManager::ClearsSaved)
        .field("ClearSavesFailed", &TrophyManager::ClearSavesFailed)
        .property("Cleared", &TrophyManager::ClearedCount)
        .property("ScrubCollectRunning", &TrophyManager::ScrubCollectRunningValue,
                  &TrophyManager::SetScrubCollectRunning)
        .method("MissionClear", &TrophyManager::MissionClearByNumber)
        .method("DebugLog", &TrophyManager::DebugLog)
        .method("DebugLogError", &TrophyManager::DebugLogError);
}

void TrophyManager::Awake() {
    instance = engine::Ref<TrophyManager>(this);
    ScrubCollectRunning = false;
}

void TrophyManager::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

// ---- Clearing ----

void TrophyManager::MissionClearByNumber(int tid) {
    // Numbers 0 to 46 pass; -1 and 47 are refused. 0 is None and clears something only if a row
    // carries it.
    if (tid < 0 || tid >= Trophy::kIdCount) {
        engine::LogWarning("TrophyManager: mission {} is no mission (0 to {}); nothing is cleared", tid,
                           Trophy::kIdCount - 1);
        return;
    }
    MissionClear(static_cast<ID>(tid));
}

// A mission with no row, or with every row cleared already, does nothing and logs nothing.
void TrophyManager::MissionClear(Trophy::ID tid) {
    // Each row of the mission has its own banner, reward and save: a table may list a mission twice.
    for (Trophy& row : trophys)
        if (row.tID == tid && !row.Clear) ClearRow(row);
}

void TrophyManager::ClearRow(Trophy& row) {
    ShowBanner(row.tID);
    if (SoundManager* sound = SoundManager::Found()) sound->PlaySe(kClearSound);
    // Set before SaveClear, because Save copies the flags out of the rows.
    row.Clear = true;
    TrophyReward(row.tID);
    SaveClear();
}

void TrophyManager::ShowBanner(Trophy::ID tid) const {
    CanvasTrophyMessageManager* banner = CanvasTrophyMessageManager::Instance();
    if (!banner) return;
    // Without a Localize, mission Suiro reads "Trophy Suiro ] Complete!".
    banner->Show(Text("Trophy ") + Text(IdName(tid)) + " ] " + Text("Complete!"), kBannerSeconds);
}

// The first row of the mission decides, even if it is listed twice; a mission not in the table
// counts as not cleared.
bool TrophyManager::MissionCheck(Trophy::ID tid) const {
    for (const Trophy& row : trophys)
        if (row.tID == tid) return row.Clear;
    return false;
}

// Missions without a case give no reward. If the player's status or the world is absent the reward
// is skipped, yet the mission stays cleared.
void TrophyManager::TrophyReward(Trophy::ID tid) {
    CharacterStatus* player = PlayerStatus();
    switch (tid) {
        case ID::Jugyou_Kateika_Ankou:
        case ID::Jugyou_Kokugo:
        case ID::Jugyou_PC:
        case ID::Jugyou_Eigo:
            if (player) player->AddIntelligence(1, true);
            return;
        case ID::Jugyou_Taiiku_Marathon:
        case ID::Jugyou_Taiiku_Ballet:
        case ID::Jugyou_Taiiku_Swim:
            if (player) player->AddLegStrength(5, true);
            return;
        case ID::Event_Gaikotu:
            if (player) player->AddArmStrength(2, true);
            return;
        case ID::Event_Yakuza:
        case ID::Event_Zou:
            if (player) player->AddArmStrength(3, true);
            return;
        case ID::Event_Ga:
        case ID::Event_LostPerson:
            if (SystemManager* world = SystemManager::Instance())
                world->MoneyAddPay(tid == ID::Event_Ga ? 2000 : 3000, true, nullptr);
            return;
        default:
            return;
    }
}

// ---- Saving ----

bool TrophyManager::SlotHoldsThisGame() {
    const SaveGameManager* save = SaveGameManager::Instance();
    // The slot counts as this game's own after a load or after at least one committed save.
    return save && (save->LoadFlag || save->SavesCommitted > 0);
}

void TrophyManager::SaveClear() {
    // A new game not saved yet would write into another game's slot; its next save takes the clear.
    if (!SlotHoldsThisGame()) return;
    // Not tested for null: SlotHoldsThisGame has just returned true, which needs a manager.
    SaveGameManager* save = SaveGameManager::Instance();
    // Opened before both writes, so the mission table and the player's status are committed or
    // rolled back together.
    engine::StoreTransaction tx(engine::SaveStore::Main());
    Save();
    if (CharacterStatus* player = PlayerStatus()) save->SaveStatus(player);
    if (tx.Commit()) {
        ++ClearsSaved;
        return;
    }
    // The row stays cleared in memory, so MissionClear will not come back here for it; only a
    // later save can store it.
    tx.Rollback();
    ++ClearSavesFailed;
    engine::LogError("TrophyManager: the cleared mission could not be saved; the next save writes it");
}

// Writes the whole table under a key for the current slot. It opens no transaction itself;
// SaveClear wraps it in one.
bool TrophyManager::Save() {
    std::vector<TrophyRecord> rows;
    rows.reserve(trophys.size());
    for (const Trophy& row : trophys) rows.push_back(TrophyRecord::From(row));
    SaveGameManager* save = SaveGameManager::Instance();
    if (!save) return false;
    return save->Store("trophys" + save->SlotStr(), rows);
}

void TrophyManager::Load() {
    const SaveGameManager* save = SaveGameManager::Instance();
    if (save) {
        const std::string key = "trophys" + save->SlotStr();
        engine::SaveStore& store = engine::SaveStore::Main();
        std::vector<TrophyRecord> rows;
        // A slot with no stored table is normal and passes silently; only a key that fails to load
        // is warned about.
        if (store.Exists(key)) {
            // Rows are read into a local list first, so a failed load leaves the live table
            // untouched.
            if (store.Load(key, rows) == engine::StoreStatus::Ok) {
                ClearCopy(rows);
            } else {
                engine::LogWarning("TrophyManager: \"{}\" holds no mission table; the missions stay as they are", key);
            }
        }
    }
    // Also without a stored table: the high-speed clear is then never made again.
    if (MissionCheck(ID::Car230kmh))
        if (SystemManager* world = SystemManager::Instance()) world->TrophyCar230Clear = true;
}

void TrophyManager::ClearCopy(const std::vector<TrophyRecord>& stored) {
    // With 45 stored rows and 47 in the table, the first 45 take the stored flag, even a false
    // one, and the last two keep theirs. Identifiers are not compared.
    const size_t common = std::min(stored.size(), trophys.size());
    for (size_t i = 0; i < common; ++i) trophys[i].Clear = stored[i].Clear;
}

// ---- The seat check ----

void TrophyManager::SitAreaCheckAll(const SitObject* seat) {
    SystemManager* world = SystemManager::Instance();
    if (!world) return;
    // A null seat is accepted only while the player is sitting; the place checks then run, but not
    // the seat's own.
    if (!seat && !world->isCharacterSitting) return;
    const float mx = world->Mx, my = world->My, mz = world->Mz;
    // Lessons need the player inside the school, while the rides are tested wherever the player
    // is.
    if (world->m_CharaPlace == SystemManager::PlaceID::SchoolIn) CheckLessons(mx, my, mz);
    CheckRides(mx, mz);
    if (seat) CheckTortureSeat(*seat);
}

void TrophyManager::CheckLessons(float mx, float my, float mz) {
    const StudentManager* roster = StudentManager::Instance();
    if (!roster) return;
    // A teacher missing from the roster has no lesson to check.
    if (InClassWith(roster->Teacher_Kokugo.get(), my)) MissionClear(ID::Jugyou_Kokugo);
    if (InClassWith(roster->Teacher_Eigo.get(), my)) MissionClear(ID::Jugyou_Eigo);
    const engine::GameObject* kateika = roster->Teacher_Kateika.get();
    // Unlike the other two lessons, this one depends on the player being in the room, not on
    // sharing the teacher's height.
    if (!kateika || !InKateikaRoom(mx, my, mz) || !Teaching(*kateika)) return;
    const engine::Vec3 at = kateika->transform().position();
    const SystemManager* world = SystemManager::Instance();
    // A second way to pass when the teacher is not drawn: close to the player and at a height
    // strictly between 3 and 6.
    const bool near = world && world->GetDistancePlayer(at.x, at.y, at.z) <= kKateikaSqrDistance &&
                      kKateikaFloorLow < at.y && at.y < kKateikaFloorHigh;
    if (OnScreen(*kateika) || near) MissionClear(ID::Jugyou_Kateika_Ankou);
}

void TrophyManager::CheckRides(float mx, float mz) {
    for (const RideBox* box : {&kCoffeeCup, &kKanransya, &kSwanBoat, &kFreeFall})
        if (box->Holds(mx, mz)) MissionClear(box->mission);
    const SystemManager* world = SystemManager::Instance();
    const engine::GameObject* player = world ? world->m_Character.get() : nullptr;
    // The coaster is recognised by the name of the seat in use instead of a box. Each link from
    // world to seat may be null, and then only this mission is left out.
    const auto* sit = player ? player->GetComponent<PlayerRig::Abilities::Sit>() : nullptr;
    const SitObject* used = sit ? sit->m_SitObject.get() : nullptr;
    if (used && used->gameObject().name().find("coaster") != std::string::npos) MissionClear(ID::Yuenchi_JetCoaster);
    if (kTeddy.Holds(mx, mz)) MissionClear(kTeddy.mission);
}

void TrophyManager::CheckTortureSeat(const SitObject& seat) {
    // The whole name must match, so an object with anything added to its name is not recognised.
    for (const NamedSeat& torture : kTortureSeats)
        if (seat.gameObject().name() == torture.name) MissionClear(torture.mission);
}

// ---- Log and status ----

void TrophyManager::DebugLog(const std::string& message) {
    // The message is passed as an argument, so braces in it are printed and not read as format
    // fields.
    engine::LogInfo("{}", message);
}

void TrophyManager::DebugLogError(const std::string& message) {
    engine::LogError("{}", message);
}

int TrophyManager::ClearedCount() const {
    // Counts rows, so a mission listed twice counts twice, in step with the table size shown by
    // StatusText.
    return static_cast<int>(std::count_if(trophys.begin(), trophys.end(), [](const Trophy& t) { return t.Clear; }));
}

std::string TrophyManager::StatusText() {
    const TrophyManager* missions = Instance();
    if (!missions) return "missions none";
    return "missions " + std::to_string(missions->ClearedCount()) + "/" + std::to_string(missions->trophys.size());
}

}  // namespace game
