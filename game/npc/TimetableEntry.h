#pragma once
// One timetable entry: a window of the game clock and the modes, targets, patrol, props and lines an
// NPC takes when the entry starts. Entries made from a schedule set for each NPC are fresh, but keep
// sharing the set's clock times, day mask, chat lines and scene objects.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"
#include "game/character/SitObject.h"
#include "game/character/SleepObject.h"
#include "game/npc/CharacterAI.h"
#include "game/npc/SharedData.h"
#include "game/npc/TimetableTimes.h"
#include "game/npc/TimetableWeek.h"

KV_SHARED_DATA_TYPE(std::vector<engine::Ref<engine::Transform>>);
KV_SHARED_DATA_TYPE(std::vector<engine::Ref<engine::GameObject>>);
KV_SHARED_DATA_TYPE(std::vector<std::string>);

namespace game {

struct TimetableEntry {
    using TransformList = std::vector<engine::Ref<engine::Transform>>;
    using ObjectList = std::vector<engine::Ref<engine::GameObject>>;
    using LineList = std::vector<std::string>;

    bool Run_______________________ = false;  // the running entry
    std::string title;                        // words in it steer the teacher remap, seat search and room
    bool Skip = false;
    bool Complited = false;
    bool CompliteNext = true;
    bool DontSkip = false;
    engine::Ref<engine::Transform> StartPoint;
    SharedData<TimetableWeek> week;
    SharedData<TimetableTimes> BeginTimes;  // inclusive
    SharedData<TimetableTimes> EndTimes;    // exclusive
    float BeginTime = 0;
    float EndTime = 0;
    CharacterAI::PurposeMode Purpose = CharacterAI::PurposeMode::Patroller;
    CharacterAI::MoveMode MoveMode = CharacterAI::MoveMode::Goto;
    CharacterAI::PurposeMode nextPurpose = CharacterAI::PurposeMode::None;
    CharacterAI::MoveMode nextMoveMode = CharacterAI::MoveMode::None;
    CharacterAI::ActionMode actionMode = CharacterAI::ActionMode::None;
    CharacterAI::ActionMode nextActionMode = CharacterAI::ActionMode::None;
    engine::Ref<SitObject> SitEventObj;
    engine::Ref<SleepObject> SleepEventObj;
    engine::Ref<engine::Transform> Agent_Target;
    engine::Ref<engine::Transform> nextTarget;
    float Speed = 0.5f;
    bool DefendHuman = false;
    engine::Ref<engine::GameObject> DefendCharacter;
    engine::Ref<engine::Transform> DefendPoint;
    bool Patrol = false;
    bool PatrolLoop = false;
    CharacterAI::PatrolMode patrolMode = CharacterAI::PatrolMode::Point;
    SharedData<TransformList> PatrolPoint;
    float PatrolWait = 0;
    SharedData<ObjectList> SceneObjects;
    SharedData<LineList> Chatstrs;
    float chatDistance = 4;

    bool HasWindow() const { return BeginTimes && EndTimes; }
    // Begin inclusive, end exclusive; windows do not wrap at midnight. No window never holds the clock.
    bool WindowHolds(float t) const { return HasWindow() && BeginTimes->Getfloat() <= t && t < EndTimes->Getfloat(); }
    // The keep rule of an unfinished entry that runs until finished: its end second is included.
    bool WindowHoldsToEnd(float t) const {
        return HasWindow() && BeginTimes->Getfloat() <= t && t <= EndTimes->Getfloat();
    }

    static void Reflect(engine::RecordReflector<TimetableEntry>& r);
};

}  // namespace game
