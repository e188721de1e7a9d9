#pragma once
// An NPC's timetable: one flat list of entries, the running one, and the step that keeps it or
// starts the entry whose window holds the game clock, handing it to the NPC's behaviour component.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/npc/TimetableEntry.h"
#include "game/npc/TimetableTimes.h"
#include "game/npc/TimetableWeek.h"

namespace game {

class CharacterAI;
class CharacterAI_Set;

class CharacterAI_Time : public engine::Component {
    KV_COMPONENT(CharacterAI_Time, engine::Component)
public:
    using Times = TimetableTimes;
    using Week = TimetableWeek;
    using NextMove = TimetableEntry;
    using NextMoveList = std::vector<NextMove>;
    using TransformList = TimetableEntry::TransformList;

    static void Reflect(engine::Reflector<CharacterAI_Time>& r);

    void Awake() override;
    void Start() override;

    NextMoveList& GetNextMove() { return nextMove; }
    const NextMoveList& GetNextMove() const { return nextMove; }
    void SetNextMove(NextMoveList moves);
    // The current entries followed by the given ones.
    void SetAddNextMove(const NextMoveList& moves);
    int32_t GetNextMoveCnt() const { return static_cast<int32_t>(nextMove.size()); }

    // Keeps the running entry or starts the next one by the game clock. A catch-up step (after the
    // clock jumped, or at start-up) also puts the NPC where the entry's work would have brought it.
    bool Next(bool CompleteSkip);
    // Marks the running entry finished for today.
    void SetComplete();
    // Index of the last finished entry; 0 when none is finished.
    int32_t GetNowState() const;
    // The entry's patrol points; empty for an index out of range.
    SharedData<TransformList> GetPatrolPoint(int32_t pi) const;
    std::string GetAITitle(int32_t ti) const;
    // Every entry gets copies of this window (one pair shared by all of them).
    void SetTime(const Times& BeginTime, const Times& EndTime);
    void SetTimeNextMove(int32_t State, const Times& BeginTime, const Times& EndTime);
    // Carries the finished marks of another body's timetable over to this one.
    void CopyCompleted(const NextMoveList& nm);
    void ResetState();
    // A copy of this component's fields on another object.
    CharacterAI_Time* Clone(engine::GameObject& target) const;
    void DebugLog(std::string message);
    void DebugLogError(std::string message);

    // Authored.
    std::string Setumei;
    engine::Ref<CharacterAI> m_CharaAI;
    NextMoveList nextMove;
    // State.
    int32_t NowState = -1;
    engine::Ref<CharacterAI_Set> m_CharacterAI_Set;
    int32_t cnt = 0;

private:
    enum class Keep { Running, Scan };
    Keep KeepRule(float now, bool catchUp);
    void SetRoomFromSkipped(CharacterAI& ai, const NextMove& entry) const;
    bool StartEntry(int32_t index, CharacterAI& ai, bool catchUp);
    // False when the timetable was replaced while the entry's move mode was entered.
    bool CopyInto(int32_t index, CharacterAI& ai);
    // False when the NPC was put at the entry's start point.
    bool PlaceAtStartPoint(const NextMove& entry, CharacterAI& ai) const;
    void PlaceCatchUp(int32_t index, CharacterAI& ai) const;
    void ReleaseHands(CharacterAI& ai) const;
    void ReportMissingWindows() const;
};

}  // namespace game
