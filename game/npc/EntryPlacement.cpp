/*
 * Judges whether a character is where its current timetable entry wants it. Judge sorts the AI's
 * title into a kind, asks GoalOf for the place, has Reached measure the way there and, if the
 * character is not there, asks Walking whether it is on its way. The functions keep no state and
 * only read the character, so they can be called in any order.
 */
#include "game/npc/EntryPlacement.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/character/CharacterStatus.h"
#include "game/npc/CharacterAI.h"
#include "game/npc/CharacterAI_Time.h"
#include "game/npc/TitleWords.h"

namespace game {

namespace {

using Move = CharacterAI::MoveMode;

// Searches from the end and skips empty references, so a list whose last point is unset still
// gives the one before it.
const engine::Transform* LastPatrolPoint(const TimetableEntry& entry) {
    const auto* points = entry.PatrolPoint.get();
    if (!points) return nullptr;
    for (auto it = points->rbegin(); it != points->rend(); ++it)
        if (const engine::Transform* p = it->get()) return p;
    return nullptr;
}

// The place one entry names by itself, without looking at the entries before it.
const engine::Transform* OwnGoal(const TimetableEntry& entry, const CharacterStatus* status) {
    // The seat and home modes answer by themselves: with no status, seat or home point the result
    // is null, and the entry's target is not tried.
    if (entry.MoveMode == Move::SitMySeat) {
        const engine::GameObject* seat = status ? status->MySeat.get() : nullptr;
        return seat ? &seat->transform() : nullptr;
    }
    if (entry.MoveMode == Move::GotoHome) return status ? status->HomePoint.get() : nullptr;
    if (const engine::Transform* target = entry.Agent_Target.get()) return target;
    // A looping patrol (the rounds, a day in the park) is where the entry wants the character all along.
    if (entry.Patrol && !entry.PatrolLoop) return LastPatrolPoint(entry);
    return nullptr;
}

// An entry that waits or acts where the character stands (a lesson's seated action, the bag taken)
// wants it where the entry before it took it.
bool OnlyWaits(const TimetableEntry& entry) {
    return entry.MoveMode == Move::Idle || entry.MoveMode == Move::None || entry.MoveMode == Move::Action;
}

}  // namespace

// The first hit wins, so the order matters: a title with both "Lunch" and "Lesson" is Lunch.
EntryPlacement::Kind EntryPlacement::KindOf(std::string_view title) {
    if (Contains(title, "GoHome") || Contains(title, "Home_Sleep")) return Kind::Home;
    if (Contains(title, "GotoSchool") || Contains(title, "Walk_") || Contains(title, "Holiday")) return Kind::Walk;
    if (Contains(title, "Lunch")) return Kind::Lunch;
    if (Contains(title, "Club")) return Kind::Club;
    if (Contains(title, "Lesson") || Contains(title, "Homeroom") || Contains(title, "Teach")) return Kind::Lesson;
    return Kind::Other;
}

const engine::Transform* EntryPlacement::GoalOf(const CharacterAI& ai) {
    const auto* timetable = ai.gameObject().GetComponent<CharacterAI_Time>();
    if (!timetable) return nullptr;
    const auto& entries = timetable->GetNextMove();
    const int now = timetable->NowState;
    if (now < 0 || now >= static_cast<int>(entries.size())) return nullptr;
    const CharacterStatus* status = ai.gameObject().GetComponent<CharacterStatus>();
    // Goes back through the entries that only wait. If entry 5 is an Action without a target, 4 is
    // Idle without one and 3 is a Goto with one, the goal is that of 3. An entry that moves but
    // names no place ends the search, since older places no longer apply.
    for (int i = now; i >= 0; --i) {
        const TimetableEntry& entry = entries[static_cast<size_t>(i)];
        if (const engine::Transform* goal = OwnGoal(entry, status)) return goal;
        if (!OnlyWaits(entry)) return nullptr;
    }
    return nullptr;
}

EntryPlacement::Judgement EntryPlacement::Judge(const CharacterAI& ai) {
    Judgement j;
    j.kind = KindOf(ai.AItitle);
    j.goal = GoalOf(ai);
    // No goal counts as being there; Reached is then not called and the distance keeps its initial
    // value.
    j.atGoal = !j.goal || Reached(*j.goal, ai.transform(), j.distance);
    j.walking = !j.atGoal && Walking(ai);
    return j;
}

// A prefix test: "AtRoom2" passes, "NotAtRoom" does not.
bool EntryPlacement::IsRoomPoint(const engine::Transform& point) {
    return point.gameObject().name().rfind("AtRoom", 0) == 0;
}

bool EntryPlacement::Reached(const engine::Transform& goal, const engine::Transform& body, float& distance) {
    const engine::Vec3 d = body.position() - goal.position();
    distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // An ordinary point is reached within a radius, a room point within a box along the world
    // axes. The distance is filled in either way, but does not decide for rooms.
    if (!IsRoomPoint(goal)) return distance <= kPointReach;
    return std::abs(d.x) <= kRoomHalfWidth && std::abs(d.z) <= kRoomHalfWidth && std::abs(d.y) <= kRoomHalfHeight;
}

bool EntryPlacement::Walking(const CharacterAI& ai) {
    if (!ai.Agent_Target) return false;
    // An unfinished patrol counts as walking whatever the mode; otherwise only the travelling
    // modes do, until the move is complete.
    if (ai.Patrol && !ai.PatrolEnd) return true;
    switch (ai.isMoveMode) {
        case Move::Goto:
        case Move::GotoHome:
        case Move::SitMySeat:
        case Move::GotoSeatAuto:
        case Move::GotoClub:
        case Move::Chase:
        case Move::Return:
        case Move::Runaway:
        case Move::Defend:
            return !ai.MoveComplite;
        default:
            return false;
    }
}

}  // namespace game
