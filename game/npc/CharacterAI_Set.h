#pragma once
// A named schedule set: blocks of authored timetables, flattened into a fresh timetable for each
// NPC that loads it. A set whose object name holds "Sensei" is a teacher's: its lesson entries are
// moved onto the lectern points of the class the teacher is going to.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "game/npc/TimetableBlock.h"
#include "game/npc/TimetableEntry.h"

namespace game {

class CharacterAI_Set : public engine::Component {
    KV_COMPONENT(CharacterAI_Set, engine::Component)
public:
    using CharacterAI_TimeExt = TimetableBlock;
    using NextMoveList = std::vector<TimetableEntry>;

    static void Reflect(engine::Reflector<CharacterAI_Set>& r);

    // A fresh timetable made of the blocks' entries, each with its block's window.
    NextMoveList GetNextMove();
    // The class a text names by its tag ("1_1" gives 11 ... "3_2" gives 32); a tag at the very start
    // does not count; 0 when none is found.
    static int32_t GetClassRoomNum(std::string_view text);
    // The lectern point of class num (11 ... 32) that stands for the authored point trm.
    static engine::Transform* KyodanReplace(engine::Transform* trm, int32_t num);
    // The block's own times (not copies); empty for a block index out of range.
    SharedData<TimetableTimes> GetBeginTime(int32_t index) const;
    SharedData<TimetableTimes> GetEndTime(int32_t index) const;
    // Moves the block's begin time one second earlier in place and returns it.
    SharedData<TimetableTimes> GetBeginTimeM(int32_t index);
    void DebugLog(std::string message);
    void DebugLogError(std::string message);

    // Authored.
    std::string Setumei;
    std::string title;
    std::vector<TimetableBlock> AItime;
    int32_t Place = 0;

private:
    size_t UsableBlockCount() const;
    void RemapLectern(NextMoveList& moves, size_t index, size_t block, int32_t& classNum) const;
};

}  // namespace game
