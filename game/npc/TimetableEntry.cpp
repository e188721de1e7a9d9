/*
 * Registers the fields of a timetable entry with reflection, so that code and data can reach them
 * by the names given here. It holds no logic of its own; the tests of the entry's window stand
 * with the struct.
 */
#include "game/npc/TimetableEntry.h"

namespace game {

// Each string is a key separate from the member it is paired with: a member can be renamed if its
// string stays, but changing a string, odd spellings such as Complited included, breaks lookups by
// the old name. BeginTimes and EndTimes are the shared clock times the window tests read, while
// BeginTime and EndTime are plain floats those tests ignore.
void TimetableEntry::Reflect(engine::RecordReflector<TimetableEntry>& r) {
    r.field("Run_______________________", &TimetableEntry::Run_______________________)
        .field("title", &TimetableEntry::title)
        .field("Skip", &TimetableEntry::Skip)
        .field("Complited", &TimetableEntry::Complited)
        .field("CompliteNext", &TimetableEntry::CompliteNext)
        .field("DontSkip", &TimetableEntry::DontSkip)
        .field("StartPoint", &TimetableEntry::StartPoint)
        .field("week", &TimetableEntry::week)
        .field("BeginTimes", &TimetableEntry::BeginTimes)
        .field("EndTimes", &TimetableEntry::EndTimes)
        .field("BeginTime", &TimetableEntry::BeginTime)
        .field("EndTime", &TimetableEntry::EndTime)
        .field("Purpose", &TimetableEntry::Purpose)
        .field("MoveMode", &TimetableEntry::MoveMode)
        .field("nextPurpose", &TimetableEntry::nextPurpose)
        .field("nextMoveMode", &TimetableEntry::nextMoveMode)
        .field("actionMode", &TimetableEntry::actionMode)
        .field("nextActionMode", &TimetableEntry::nextActionMode)
        .field("SitEventObj", &TimetableEntry::SitEventObj)
        .field("SleepEventObj", &TimetableEntry::SleepEventObj)
        .field("Agent_Target", &TimetableEntry::Agent_Target)
        .field("nextTarget", &TimetableEntry::nextTarget)
        .field("Speed", &TimetableEntry::Speed)
        .field("DefendHuman", &TimetableEntry::DefendHuman)
        .field("DefendCharacter", &TimetableEntry::DefendCharacter)
        .field("DefendPoint", &TimetableEntry::DefendPoint)
        .field("Patrol", &TimetableEntry::Patrol)
        .field("PatrolLoop", &TimetableEntry::PatrolLoop)
        .field("patrolMode", &TimetableEntry::patrolMode)
        .field("PatrolPoint", &TimetableEntry::PatrolPoint)
        .field("PatrolWait", &TimetableEntry::PatrolWait)
        .field("SceneObjects", &TimetableEntry::SceneObjects)
        .field("Chatstrs", &TimetableEntry::Chatstrs)
        .field("chatDistance", &TimetableEntry::chatDistance);
}

}  // namespace game
