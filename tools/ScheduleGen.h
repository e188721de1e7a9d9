#pragma once
// Writes the school day of the world from tools/world/schedules.json: the points, seats and homes the
// timetables name, the authored timetables (one per kind of entry), the schedule sets of every class
// by weekday, the walks to school, the clubs, the teachers, staff, police and passers-by, and the
// crowd's area templates. The world generator asks it what each character carries.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Value.h"

namespace tools {

class ScheduleGen {
public:
    static constexpr const char* kRoot = "Schedules";

    // What one character carries: components merged into its body, and where it stands at start.
    struct Extras {
        engine::Value components = engine::Value::MakeArray();
        engine::Value position;
        bool startsInactive = false;
        std::string bodyTemplate;  // in place of the characters' NPC body template
        engine::Value children = engine::Value::MakeArray();  // objects carried on the body
    };

    bool Read(const engine::Value& source, std::vector<std::string>& errors);

    Extras Student(int id, int classIndex, int seat, const engine::Value& seatAt);
    // The classroom seat of an avatar (a playable body that is also a student), under its own name;
    // answers the seat's path.
    std::string AvatarSeat(int id, int classIndex, const std::string& name, const engine::Value& seatAt);
    // The chair manager of the seats' root, with every classroom chair at its place.
    engine::Value ChairManagerComponents() const;
    Extras Teacher(const std::string& field, int id);
    Extras Staff(const std::string& list, int id, const engine::Value& at);
    Extras Passer(int id);
    const std::vector<int>& PasserIds() const { return passerIds_; }

    // The schedules' root object; call after every character was asked for.
    engine::Value Objects();
    // Fields of the school roster (day sets by weekday, clubs) and of the crowd relocation.
    void RosterFields(engine::Value& roster) const;
    void CrowdFields(engine::Value& crowd, const std::vector<std::string>& mobPaths) const;

private:
    using Value = engine::Value;
    // The speed-up trigger of a passer-by in a hurry; null for the others.
    Value SpeedUp(int id) const;
    struct Quarter {
        std::string name;
        Value at;
        Value street;
        int houses = 0;
    };

    std::string Point(const std::string& group, const std::string& name, const Value& at);
    std::string PointPath(const std::string& group, const std::string& name) const;
    std::string RoomDoor(const std::string& room);
    std::string RoomAt(const std::string& room);
    std::string Home(int id);
    std::string Walk(int quarter);
    std::string Timetable(const std::string& name, Value entries);
    std::string Set(const std::string& name, const std::vector<std::pair<std::string, std::string>>& blocks);
    Value Times(const std::string& clock) const;
    Value Block(const std::string& blockName, const std::string& timetable) const;
    std::string ClassDay(int classIndex, const std::string& day);
    std::string ClubSet(const std::string& club);
    std::string TeacherSet(const std::string& field);
    std::string GoHome(bool fromSchool);
    std::string HomeSleep();
    std::string Staffroom();
    std::string StaffroomAfterBoard(const std::string& subject);
    std::string BoardOf(const std::string& field) const;
    std::string Seated(const std::string& when) const;
    Value SchoolBag(int id) const;
    Value BoardWalk(const std::string& subject, const std::string& tag) const;
    static constexpr int kBoardPieces = 3;
    std::string Lesson(int classIndex, int period, bool fromElsewhere);
    bool InClassroom(int classIndex, int period) const;
    Value WithTimetable(const std::string& setPath) const;

    Value source_;
    std::vector<std::string> classTags_;
    std::vector<Quarter> quarters_;
    std::vector<int> passerIds_;
    // Points by group, then name; timetables and sets by name (sorted, so the scene is stable).
    std::map<std::string, std::map<std::string, Value>> points_;
    std::map<std::string, Value> timetables_;
    std::map<std::string, Value> sets_;
    std::map<std::string, Value> seats_;
    // The classroom chairs by their place in the chair manager's array (20 a class, from 1).
    std::map<int, std::string> classroomChairs_;
    std::map<std::string, std::string> homes_;
    std::map<std::string, Value> mobTemplates_;
};

}  // namespace tools
