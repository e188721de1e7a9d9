#pragma once
// Where a character stands against what its running timetable entry asks of it: the point the entry
// sends it to (its own seat, its home, a lectern, a room's gathering point, the end of a walk) and
// whether it is there, walking there, or somewhere else. The runner's census, `npc ID` and the town
// map judge positions with it, never titles alone. It reads one character per call; it is for
// status lines and tools, not for per-frame work.
#include <string_view>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class CharacterAI;

class EntryPlacement {
public:
    // A seat, a home or a lectern counts within this many metres.
    static constexpr float kPointReach = 2.5f;
    // A room's gathering point stands for the room: a box this wide around it, one storey high.
    static constexpr float kRoomHalfWidth = 4.5f;
    static constexpr float kRoomHalfHeight = 1.5f;

    enum class Kind { Lesson, Lunch, Club, Home, Walk, Other };

    struct Judgement {
        Kind kind = Kind::Other;
        const engine::Transform* goal = nullptr;  // none: the entry asks for no place
        float distance = 0;                       // metres to the goal
        bool atGoal = false;                      // standing where the entry says (true without a goal)
        bool walking = false;                     // not there yet, and moving toward a target
    };

    // What the title of an entry is about.
    static Kind KindOf(std::string_view title);
    // The point the running entry sends the character to; an entry that only waits (a lesson after
    // the walk to the lectern) keeps the point of the entry before it.
    static const engine::Transform* GoalOf(const CharacterAI& ai);
    static Judgement Judge(const CharacterAI& ai);

private:
    static bool IsRoomPoint(const engine::Transform& point);
    static bool Reached(const engine::Transform& goal, const engine::Transform& body, float& distance);
    static bool Walking(const CharacterAI& ai);
};

}  // namespace game
