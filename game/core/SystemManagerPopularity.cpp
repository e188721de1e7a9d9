// The world manager's counters of the played body: popularity (the sum of every character's
// likability towards it), friends and lovers, counted five characters per frame; and the enemies in
// battle with it, which switch the battle music on and off.
#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/character/CharacterStatus.h"
#include "game/character/DanceTrigger.h"
#include "game/character/rig/Health.h"
#include "game/core/SystemManager.h"
#include "game/npc/CharacterAI.h"
#include "game/npc/StudentManager.h"
#include "game/ui/CanvasInfoManager.h"
#include "game/world/TrophyManager.h"

namespace game {

namespace {

// Counts how much the other characters like the played body and keeps the list of enemies fighting
// it. PopCalcBegin zeroes the counters and raises PopularityCalcFlag; PopCalc then handles five
// positions per call, asks PopCalcCharacter who stands at each, and on the last call writes the
// totals to the info canvas and clears popularity trophies. LoverObj outlives a pass, so
// PopCalcDelete drops former lovers from it. BattleCntAdd works apart from this: it edits the
// played body's list in BattleObj and switches BattleMode and the music.
constexpr int kStepsPerFrame = 5;
constexpr float kLostBelowY = -200;

// A listed object that still lives: destroyed ones (and ones being destroyed) read as none.
engine::GameObject* Alive(const engine::Ref<engine::GameObject>& ref) {
    engine::GameObject* go = ref.get();
    return go && !go->isDestroying() ? go : nullptr;
}

engine::GameObject* Entry(const StudentManager::ObjectList& list, size_t index) {
    return index < list.size() ? Alive(list[index]) : nullptr;
}

bool Dead(const engine::GameObject& go) {
    const PlayerRig::Health* health = go.GetComponent<PlayerRig::Health>();
    return health && health->m_CurrentHealth <= 0;
}

// An NPC fights while it chases or attacks.
bool DanceRunning() {
    // While the dance object is active, BattleCntAdd still changes BattleMode but starts neither
    // the battle nor the main music.
    const DanceTrigger* dance = DanceTrigger::Instance();
    return dance && dance->gameObject().activeInHierarchy();
}

void SetNumber(const engine::Ref<engine::Text>& ref, int value) {
    engine::Text* text = ref.get();
    if (!text) return;
    char buf[16];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec == std::errc()) text->text.assign(buf, end);
}

void SetFigure(const engine::Ref<engine::Text>& ref, float value) {
    engine::Text* text = ref.get();
    if (!text) return;
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec == std::errc()) text->text.assign(buf, end);
}

// The characters of the fixed positions of the count, whatever the class lists give there.
enum class FixedSource { MobOthers, Clerks, PoliceMan, PoliceWoman, Body4 };
struct FixedPosition {
    int position;
    FixedSource source;
    size_t index;
};
constexpr FixedPosition kFixedPositions[] = {
    {127, FixedSource::MobOthers, 6},   {128, FixedSource::Clerks, 12}, {130, FixedSource::MobOthers, 0},
    {131, FixedSource::MobOthers, 1},   {134, FixedSource::Clerks, 11}, {135, FixedSource::PoliceMan, 0},
    {136, FixedSource::PoliceWoman, 0}, {138, FixedSource::Clerks, 3},  {140, FixedSource::MobOthers, 5},
    {141, FixedSource::Clerks, 7},      {142, FixedSource::Clerks, 9},  {143, FixedSource::Clerks, 6},
    {144, FixedSource::Body4, 4},       {145, FixedSource::Clerks, 2},  {146, FixedSource::Clerks, 0},
    {147, FixedSource::Clerks, 1},      {148, FixedSource::Clerks, 5},  {149, FixedSource::Clerks, 8},
};

// The six classes in the order of the count.
constexpr StudentManager::ObjectList StudentManager::*kClassLists[] = {
    &StudentManager::Students1_1, &StudentManager::Students1_2, &StudentManager::Students2_1,
    &StudentManager::Students2_2, &StudentManager::Students3_1, &StudentManager::Students3_2,
};

// The two made avatars count at their school seats (class 1-1 seat 7, class 2-1 seat 47) while the
// other one is played.
constexpr int kBody1Position = 7;
// Both numbers are positions in the running count, not indices in a class list, so they shift in
// meaning if the lists before them change size.
constexpr int kBody0Position = 47;

}  // namespace

void SystemManager::ValueList::Reflect(engine::RecordReflector<ValueList>& r) {
    r.field("List", &ValueList::List);
}

void SystemManager::ReflectPopularity(engine::Reflector<SystemManager>& r) {
    r.field("LoverObj", &SystemManager::LoverObj)
        .field("BattleObj", &SystemManager::BattleObj)
        .method("EnemysTunnelOFF", &SystemManager::EnemysTunnelOFF);
}

// ---- Popularity ----

void SystemManager::PopCalcBegin() {
    // Starting again in mid-pass throws the partial sums away. LoverObj is left alone, as PopCalc
    // adds to it without duplicates.
    PopLike = 0;
    PopCalcCnt = 0;
    PopularityCalcFlag = true;
    FriendsCnt = 0;
    LoversCnt = 0;
}

// Finds who stands at a position: the fixed table is asked first, then the six classes laid end to
// end, then the teachers. Null means nobody is counted there, and PopCalc moves on.
engine::GameObject* SystemManager::PopCalcCharacter(int position) const {
    const StudentManager* roster = StudentManager::Instance();
    auto body = [this](size_t n) { return n < ChangeCharacter.size() ? Alive(ChangeCharacter[n]) : nullptr; };
    for (const FixedPosition& row : kFixedPositions) {
        if (row.position != position) continue;
        switch (row.source) {
            case FixedSource::MobOthers:
                return roster ? Entry(roster->MobOthers, row.index) : nullptr;
            case FixedSource::Clerks:
                return roster ? Entry(roster->Clerks, row.index) : nullptr;
            case FixedSource::Body4:
                return body(row.index);
            case FixedSource::PoliceMan:
            case FixedSource::PoliceWoman:
                // The police manager keeps its two standing officers as flags so far; they count
                // once it holds their objects.
                return nullptr;
        }
    }
    if (!roster || position < 0) return nullptr;
    size_t from = 0;
    const auto c = static_cast<size_t>(position);
    for (const auto list : kClassLists) {
        const StudentManager::ObjectList& students = roster->*list;
        // Here from is the number of seats in the classes already passed. If the first class held
        // 40 seats, position 45 would fail there, raise from to 40 and give index 5 of the second.
        if (c < from + students.size()) {
            if (engine::GameObject* student = Entry(students, c - from)) return student;
            // An empty seat is filled by the avatar only while another body is played, so the
            // played body is not counted here as liking itself.
            if (position == kBody1Position && m_CharaNum != 1) return body(1);
            if (position == kBody0Position && m_CharaNum != 0) return body(0);
            return nullptr;
        }
        from += students.size();
    }
    // Every teacher but the last entry of the list.
    const size_t teachers = roster->Teachers.size();
    // The test for teachers > 0 comes first because 0 - 1 would wrap to the largest size_t and let
    // any position through.
    if (teachers > 0 && c < from + teachers - 1) return Entry(roster->Teachers, c - from);
    return nullptr;
}

void SystemManager::PopCalc() {
    if (!PopularityCalcFlag) return;
    const CharacterStatus* played = m_CharacterStatus.get();
    // The played body's ID is the index into the other character's Likability; -1 stands for no
    // played status and makes the loop below count nobody.
    const int id = played ? played->ID : -1;
    const bool haveLists = m_CharaNum >= 0 && static_cast<size_t>(m_CharaNum) < LoverObj.size();
    // PopCalcCnt advances in the loop header so that a position skipped by continue is still used
    // up; otherwise an empty seat would stall the pass.
    for (int step = 0; step < kStepsPerFrame; ++step, ++PopCalcCnt) {
        const engine::GameObject* chara = PopCalcCharacter(PopCalcCnt);
        const CharacterStatus* status = chara ? chara->GetComponent<CharacterStatus>() : nullptr;
        if (!status || id < 0 || static_cast<size_t>(id) >= status->Likability.size()) continue;
        const int like = status->Likability[static_cast<size_t>(id)];
        PopLike += static_cast<float>(like);
        if (like >= LikeLover) {
            if (haveLists) {
                auto& lovers = LoverObj[static_cast<size_t>(m_CharaNum)].List;
                const bool listed = std::any_of(lovers.begin(), lovers.end(), [chara](const auto& ref) {
                    const engine::GameObject* go = Alive(ref);
                    return go && go->instanceId() == chara->instanceId();
                });
                if (!listed) lovers.emplace_back(chara);
            }
            ++LoversCnt;
        } else if (like >= LikeFriend) {
            ++FriendsCnt;
        }
    }
    // The limit is checked after a whole step. With a MaxCharacter of 12 the counter would reach
    // 5, 10 and 15, and the third call would finish, having also looked up positions 13 and 14.
    if (PopCalcCnt <= MaxCharacter) return;
    PopularityCalcFlag = false;
    PopCalcCnt = 0;
    // Popularity is a tenth of the summed likability: 1234 becomes 123.4. During a pass PopLike
    // holds the raw running sum, so it is the final figure only while PopularityCalcFlag is false.
    PopLike = std::floor(PopLike) / 10;
    if (const CanvasInfoManager* info = CanvasInfoManager::Instance()) {
        SetFigure(info->Text_Pop, PopLike);
        SetNumber(info->Text_Friend, FriendsCnt);
        SetNumber(info->Text_Lover, LoversCnt);
    }
    TrophyManager* missions = TrophyManager::Instance();
    if (!missions) return;
    using ID = Trophy::ID;
    // The tests are independent, so one result can clear several: 350 clears the 100, 200 and 300
    // goals in the same pass.
    if (PopLike <= -100) missions->MissionClear(ID::LikeMinus100);
    if (PopLike <= -500) missions->MissionClear(ID::LikeMinus500);
    if (PopLike <= -1000) missions->MissionClear(ID::LikeMinus1000);
    if (PopLike >= 100) missions->MissionClear(ID::LikePlus100);
    if (PopLike >= 200) missions->MissionClear(ID::LikePlus200);
    if (PopLike >= 300) missions->MissionClear(ID::LikePlus300);
    if (PopLike >= 400) missions->MissionClear(ID::LikePlus400);
    if (PopLike >= 500) missions->MissionClear(ID::LikePlus500);
}

// Removes from the played body's list those who are gone or whose likability fell below LikeLover.
// LoversCnt is not touched; it changes with the next pass.
void SystemManager::PopCalcDelete() {
    if (m_CharaNum < 0 || static_cast<size_t>(m_CharaNum) >= LoverObj.size()) return;
    const CharacterStatus* played = m_CharacterStatus.get();
    const int id = played ? played->ID : -1;
    std::erase_if(LoverObj[static_cast<size_t>(m_CharaNum)].List, [id](const engine::Ref<engine::GameObject>& ref) {
        const engine::GameObject* go = Alive(ref);
        const CharacterStatus* status = go ? go->GetComponent<CharacterStatus>() : nullptr;
        if (!status || id < 0 || static_cast<size_t>(id) >= status->Likability.size()) return true;
        return status->Likability[static_cast<size_t>(id)] < LikeLover;
    });
}

int SystemManager::GetLoversCnt(bool refresh) {
    if (!refresh) return LoversCnt;
    PopCalcBegin();
    PopCalc();
    return LoversCnt;
}

// ---- Battle ----

void SystemManager::BattleCntAdd(engine::GameObject* enemy, bool add) {
    // The same number indexes both BattleObj and BattleCnt, hence the two upper bounds.
    if (m_CharaNum < 0 || static_cast<size_t>(m_CharaNum) >= BattleObj.size() || m_CharaNum >= kCharaCount) {
        engine::LogError("SystemManager.BattleCntAdd: no battle list for body {}", m_CharaNum);
        return;
    }
    if (enemy && enemy->CompareTag("Player")) return;
    auto& list = BattleObj[static_cast<size_t>(m_CharaNum)].List;
    int& count = BattleCnt[static_cast<size_t>(m_CharaNum)];
    bool changed = false;
    bool found = false;
    if (enemy) {
        // Runs for adding and removing alike. The index moves on only when nothing was erased,
        // since erase shifts the next entry into the same slot. The search stops at the match, so
        // dead entries behind it stay until a later call.
        for (size_t i = 0; i < list.size();) {
            const engine::GameObject* entry = Alive(list[i]);
            if (entry && entry->instanceId() == enemy->instanceId()) {
                found = true;
                if (!add) {
                    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                    changed = true;
                }
                break;
            }
            // A removal also drops the dead met on the way.
            if (!add && (!entry || Dead(*entry))) {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
                continue;
            }
            ++i;
        }
    } else {
        // A null enemy asks for a sweep that drops the gone, the dead, those no longer attacking
        // and those below kLostBelowY. An entry without a CharacterAI is not dropped for failing
        // to attack.
        std::erase_if(list, [](const engine::Ref<engine::GameObject>& ref) {
            const engine::GameObject* entry = Alive(ref);
            if (!entry || Dead(*entry)) return true;
            const CharacterAI* ai = entry->GetComponent<CharacterAI>();
            if (ai && !ai->isAttacker()) return true;
            return entry->transform().position().y < kLostBelowY;
        });
        add = false;
        changed = true;
    }
    count = static_cast<int>(list.size());
    const CanvasInfoManager* info = CanvasInfoManager::Instance();
    if (enemy && !found && add) {
        list.emplace_back(enemy);
        count = static_cast<int>(list.size());
        changed = true;
    }
    if (changed && info) SetNumber(info->Text_Enemy, count);
    // Battle music starts only on the change into battle; a second enemy finds BattleMode set and
    // does not start the track again.
    if (!BattleMode && count > 0) {
        BattleMode = true;
        if (!DanceRunning()) Play_BGM_Battle1();
    }
    // The count belongs to the body played now while BattleMode is one flag for the manager, so an
    // empty list ends battle mode whatever the other bodies' lists hold.
    if (count <= 0) {
        if (!DanceRunning()) Play_BGM_Main();
        BattleMode = false;
    }
}

// Only switches the listed tunnel objects off; the battle lists and BattleCnt stay as they are.
void SystemManager::EnemysTunnelOFF() {
    const StudentManager* roster = StudentManager::Instance();
    if (!roster) return;
    for (const auto& ref : roster->EnemysTunnel)
        if (engine::GameObject* go = Alive(ref); go && go->activeSelf()) go->SetActive(false);
}

}  // namespace game
