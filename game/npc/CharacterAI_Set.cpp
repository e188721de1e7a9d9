/*
 * Turns the blocks in AItime into one flat list for CharacterAI_Time to run. GetNextMove walks the
 * blocks in order, copies their entries, clears the run state and gives them the block's begin and
 * end times. On a teacher's object, RemapLectern then works out the class from the titles, points
 * and timetable names around a lesson and swaps its lectern points through KyodanReplace. The time
 * getters return the same shared times the entries hold, so a change made through them reaches a
 * list already built.
 */
#include "game/npc/CharacterAI_Set.h"

#include <array>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/npc/AI_MovePointManager.h"
#include "game/npc/CharacterAI_Time.h"
#include "game/npc/TitleWords.h"

namespace game {

KV_REGISTER_COMPONENT(CharacterAI_Set);

namespace {

bool NameContains(const engine::Ref<engine::Transform>& trm, std::string_view word) {
    return trm && Contains(trm->name(), word);
}

// The word has to stand past the start of a point's name. RemapLectern repeats this test when it
// swaps the points, so the two must stay alike.
bool AnyPatrolPointIsLectern(const TimetableEntry& entry) {
    if (!entry.PatrolPoint) return false;
    for (const auto& point : *entry.PatrolPoint)
        if (point && ContainsAfterStart(point->name(), "Kyodan")) return true;
    return false;
}

void Replace(engine::Ref<engine::Transform>& trm, int32_t classNum) {
    trm = CharacterAI_Set::KyodanReplace(trm.get(), classNum);
}

}  // namespace

void CharacterAI_Set::Reflect(engine::Reflector<CharacterAI_Set>& r) {
    r.field("Setumei", &CharacterAI_Set::Setumei)
        .field("title", &CharacterAI_Set::title)
        .field("AItime", &CharacterAI_Set::AItime)
        .field("Place", &CharacterAI_Set::Place)
        .method("DebugLog", &CharacterAI_Set::DebugLog)
        .method("DebugLogError", &CharacterAI_Set::DebugLogError);
}

// The first block without a timetable ends the usable range: with timetables in blocks 0, 1 and 3
// the result is 2. Below this count a block's AItime can be followed without a null test.
size_t CharacterAI_Set::UsableBlockCount() const {
    for (size_t b = 0; b < AItime.size(); ++b)
        if (!AItime[b].AItime) return b;
    return AItime.size();
}

CharacterAI_Set::NextMoveList CharacterAI_Set::GetNextMove() {
    const size_t blocks = UsableBlockCount();
    size_t total = 0;
    for (size_t b = 0; b < blocks; ++b) total += AItime[b].AItime->nextMove.size();
    NextMoveList moves;
    moves.reserve(total);
    const bool teacher = Contains(gameObject().name(), "Sensei");
    // Carried from entry to entry and across blocks, so a Goto_ title can decide the room of a
    // later lesson.
    int32_t classNum = 0;
    for (size_t b = 0; b < blocks; ++b) {
        TimetableBlock& block = AItime[b];
        if (!block.BeginTimeE || !block.EndTimeE) {
            engine::LogError("{}: block {} has no window; its entries never start", gameObject().name(), b);
            block.BeginTimeE.Ensure();
            block.EndTimeE.Ensure();
        }
        for (TimetableEntry& source : block.AItime->nextMove) {
            // Set before the copy so that the copy carries it, and set on the block's own entry,
            // where it stays after this call.
            if (block.Skip) source.Skip = true;
            TimetableEntry entry = source;
            entry.Run_______________________ = false;
            entry.Complited = false;
            entry.BeginTime = 0;
            entry.EndTime = 0;
            // The list needs its own points because RemapLectern writes into them; shared ones
            // would overwrite the authored points.
            entry.PatrolPoint = source.PatrolPoint.Copy();
            // Every entry takes its block's window, even a block whose begin and end
            // are one object.
            entry.BeginTimes = block.BeginTimeE;
            entry.EndTimes = block.EndTimeE;
            moves.push_back(std::move(entry));
            // Runs after the push because it looks back at the preceding entry in the same list.
            if (teacher) RemapLectern(moves, moves.size() - 1, b, classNum);
        }
    }
    return moves;
}

// A title "Goto_2_1" sets classNum to 21; a Goto_ title without a tag sets it to 0. A lesson entry
// prefers the tag in the second patrol point of the entry before it or, if that entry has fewer
// than two points, in the object name of the previous block's timetable. When that gives no tag
// the carried classNum stands, and at 0 the entry keeps its authored points.
void CharacterAI_Set::RemapLectern(NextMoveList& moves, size_t index, size_t block, int32_t& classNum) const {
    TimetableEntry& entry = moves[index];
    if (Contains(entry.title, "Goto_")) classNum = GetClassRoomNum(entry.title);
    if (!Contains(entry.title, "Begin_Teach")) return;
    const bool start = NameContains(entry.StartPoint, "Kyodan");
    const bool target = NameContains(entry.Agent_Target, "Kyodan");
    const bool next = NameContains(entry.nextTarget, "Kyodan");
    const bool patrol = AnyPatrolPointIsLectern(entry);
    if (!start && !target && !next && !patrol) return;

    int32_t found = 0;
    const TimetableEntry* before = index > 0 ? &moves[index - 1] : nullptr;
    if (before && before->PatrolPoint && before->PatrolPoint->size() >= 2) {
        const auto& second = (*before->PatrolPoint)[1];
        if (second) found = GetClassRoomNum(second->name());
    } else if (block > 0) {
        found = GetClassRoomNum(AItime[block - 1].AItime->gameObject().name());
    }
    if (found != 0) classNum = found;
    if (classNum == 0) return;

    if (start) Replace(entry.StartPoint, classNum);
    if (target) Replace(entry.Agent_Target, classNum);
    if (next) Replace(entry.nextTarget, classNum);
    if (!patrol) return;
    for (auto& point : *entry.PatrolPoint)
        if (point && ContainsAfterStart(point->name(), "Kyodan")) Replace(point, classNum);
}

// The first tag in table order wins, not the first one in the text.
int32_t CharacterAI_Set::GetClassRoomNum(std::string_view text) {
    static constexpr std::array<std::pair<std::string_view, int32_t>, 6> kTags{
        {{"1_1", 11}, {"1_2", 12}, {"2_1", 21}, {"2_2", 22}, {"3_1", 31}, {"3_2", 32}}};
    for (const auto& [tag, num] : kTags)
        if (ContainsAfterStart(text, tag)) return num;
    return 0;
}

// Num splits into grade and class, so 32 gives grade 3, class 2. Values such as 0 or 13 fall
// outside the ranges and return trm unchanged, as does a name that fits none of the four lists.
engine::Transform* CharacterAI_Set::KyodanReplace(engine::Transform* trm, int32_t num) {
    const int grade = num / 10;
    const int cls = num % 10;
    if (!trm || grade < 1 || grade > 3 || cls < 1 || cls > 2) return trm;
    const std::string& name = trm->name();
    AI_MovePointManager* points = AI_MovePointManager::Instance();
    if (!points) {
        engine::LogError("AI_MovePointManager is nothing: lectern point {} stays", name);
        return trm;
    }
    engine::Transform* found = nullptr;
    if (Contains(name, "KyodanC")) {
        found = AI_MovePointManager::KyodanAt(points->KyodanPosC, grade, cls);
    } else if (Contains(name, "KyodanL")) {
        found = AI_MovePointManager::KyodanAt(points->KyodanPosL, grade, cls);
    } else if (Contains(name, "KyodanR")) {
        found = AI_MovePointManager::KyodanAt(points->KyodanPosR, grade, cls);
    } else if (Contains(name, "Rotate") && Contains(name, "Kyodan")) {
        found = AI_MovePointManager::KyodanAt(points->KyodanPosRotate, grade, cls);
    } else {
        return trm;
    }
    return found ? found : trm;  // an unauthored lectern point keeps the authored one
}

SharedData<TimetableTimes> CharacterAI_Set::GetBeginTime(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(AItime.size())) {
        engine::LogError("{}: no block {} for its begin time", gameObject().name(), index);
        return {};
    }
    return AItime[index].BeginTimeE;
}

SharedData<TimetableTimes> CharacterAI_Set::GetEndTime(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(AItime.size())) {
        engine::LogError("{}: no block {} for its end time", gameObject().name(), index);
        return {};
    }
    return AItime[index].EndTimeE;
}

// Entries built from this block share the object, so they see the change, and a repeated call
// moves it again: minute 10, second 0 becomes minute 9, second 59, then 58.
SharedData<TimetableTimes> CharacterAI_Set::GetBeginTimeM(int32_t index) {
    SharedData<TimetableTimes> begin = GetBeginTime(index);
    if (!begin) return begin;
    if (--begin->Second < 0) {
        begin->Second = 59;
        --begin->Minute;
    }
    return begin;
}

void CharacterAI_Set::DebugLog(std::string message) {
    engine::LogInfo("{}", message);
}

void CharacterAI_Set::DebugLogError(std::string message) {
    engine::LogError("{}", message);
}

}  // namespace game
