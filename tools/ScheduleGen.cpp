/*
 * Turns the authored tables of schedules.json into scene objects: points, seats, timetables, sets
 * of timed blocks and crowd templates, plus the components that tie characters to them. Read runs
 * first, since it stores the source and fills the class, quarter and passer lists the builders
 * index. The character builders return components and, on the way, record what they refer to in
 * maps keyed by name, passing scene paths around as plain strings. Some also add clock windows to
 * the source's blocks, where Block looks them up. Objects must follow them, as it writes those
 * maps out. RosterFields and CrowdFields spell the same paths again, so a naming rule changed in
 * one place must change in both.
 */
#include "tools/ScheduleGen.h"

#include <algorithm>
#include <cstdio>

namespace tools {
using engine::Value;

namespace {

// Read refuses a class whose lesson list has another length, which is what lets the day builders
// index lessons by period without a check.
constexpr int kPeriods = 6;
// These are keys into the source's "blocks", where Block finds the begin and end of the period.
// Index 3 is P4, the period that lunch follows.
constexpr const char* kPeriodBlocks[kPeriods] = {"P1", "P2", "P3", "P4", "P5", "P6"};

Value Component(const char* type) {
    Value c = Value::MakeObject();
    c.set("type", Value(type));
    return c;
}

Value Named(const std::string& name) {
    Value o = Value::MakeObject();
    o.set("name", Value(name));
    return o;
}

Value Vec(double x, double y, double z) {
    Value v = Value::MakeArray();
    v.push(Value(x));
    v.push(Value(y));
    v.push(Value(z));
    return v;
}

// Shifts a point on the ground plane and keeps its height. The point must be an array of three
// numbers, as Vec makes it.
Value Offset(const Value& at, double dx, double dz) {
    return Vec(at[0].asDouble() + dx, at[1].asDouble(), at[2].asDouble() + dz);
}

// One timetable entry: its title (whose words the game reads) and the movement state it starts in.
Value Entry(const std::string& title, const char* move, const char* purpose) {
    Value e = Value::MakeObject();
    e.set("title", Value(title));
    e.set("Purpose", Value(purpose));
    e.set("MoveMode", Value(move));
    return e;
}

// A walk of one patrol point on the navigation mesh: the start of a patrol stands a seated student
// up, where a bare goal would leave it on its chair.
void WalkTo(Value& e, const std::string& goal) {
    // The goal is written twice, as the target and as the single patrol point, and the loop is off
    // so the patrol is one pass with an end.
    e.set("Agent_Target", Value(goal));
    e.set("Patrol", Value(true));
    e.set("PatrolLoop", Value(false));
    e.set("patrolMode", Value("NavMesh"));
    Value points = Value::MakeArray();
    points.push(Value(goal));
    e.set("PatrolPoint", std::move(points));
}

// An entry that only performs an action where the NPC stands.
Value ActionEntry(const std::string& title, const char* action, const char* purpose) {
    // The move mode only says that an action is played; which one is in actionMode, so the two
    // fields have to be set together.
    Value e = Entry(title, "Action", purpose);
    e.set("actionMode", Value(action));
    return e;
}

// The way home: the behaviour writes the character's home into the first patrol slot, so the entry
// brings a one-slot patrol of its own (else the slot of the morning's walk would be overwritten and
// the rest of that walk followed back to school).
Value HomeWalk(const std::string& title) {
    Value e = Entry(title, "GotoHome", "Student");
    Value slot = Value::MakeArray();
    // The path is spelled by hand because this free function cannot reach the point map. The gate
    // point itself is registered by Walk.
    slot.push(Value(std::string(ScheduleGen::kRoot) + "/Points/School/Gate"));
    e.set("PatrolPoint", std::move(slot));
    return e;
}

Value Paths(const std::vector<std::string>& paths) {
    Value list = Value::MakeArray();
    // The order is kept, and it matters to callers: for a patrol it is the order of the points,
    // for the crowd it pairs mobs with templates.
    for (const std::string& p : paths) list.push(Value(p));
    return list;
}

std::string TwoDigits(int n) {
    char text[8];
    // Pads 7 to "07" and leaves 123 as it is. With the padding, names up to 99 sort as text in
    // number order, so House02 comes before House10 in the maps.
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

Value WithChildren(Value parent, Value children) {
    parent.set("children", std::move(children));
    return parent;
}

// The layer of seats, which the player's seat probe looks along.
constexpr int kSitLayer = 10;

// A student's place in the chair manager's classroom array: 20 places a class, the first class at
// 1..16 (the game's chair manager reads it the same way).
int ClassroomChairIndex(int id) {
    constexpr int kClassSize = 16;
    constexpr int kGap = 4;
    // Each full class before this one adds four unused places. Id 16 stays at 16, id 17 becomes 17
    // + 1 * 4 = 21, and id 96 becomes 96 + 5 * 4 = 116. Ids count from 1, so place 0 stays free.
    return id + (id - 1) / kClassSize * kGap;
}

}  // namespace

// Problems are appended to errors and the result is true only when that list is empty at the end,
// so the caller passes in an empty list. The quarter and passer lists are appended to as well, so
// one generator reads one source.
bool ScheduleGen::Read(const Value& source, std::vector<std::string>& errors) {
    source_ = source;
    for (const char* key :
         {"blocks", "weekdays", "subjects", "lessons", "rooms", "homes", "clubs", "park", "staff", "passers", "seated"}) {
        if (!source_.has(key)) errors.push_back(std::string("schedules.json has no \"") + key + "\"");
    }
    // A missing table stops the reading here, because the checks below look inside these tables.
    if (!errors.empty()) return false;
    // The position in this list is the classIndex used by the other methods, 0 for "1_1" up to 5
    // for "3_2". The tags are also the keys of the lesson table and part of seat, timetable and
    // set names.
    classTags_ = {"1_1", "1_2", "2_1", "2_2", "3_1", "3_2"};
    // The last field counts the houses handed out in the quarter. It starts at 0 and Home raises
    // it.
    for (const Value& q : source_.get("homes").get("quarters").items())
        quarters_.push_back({q.get("name").asString(), q.get("at"), q.get("street"), 0});
    // Home and Walk take an id modulo the number of quarters, so an empty list would mean a
    // division by zero.
    if (quarters_.empty()) errors.push_back("schedules.json names no home quarters");
    for (const Value& id : source_.get("passers").get("ids").items())
        passerIds_.push_back(static_cast<int>(id.asInt()));
    const Value& subjects = source_.get("subjects");
    for (const std::string& tag : classTags_) {
        const Value& lessons = source_.get("lessons").get(tag);
        // A wrong count is reported, but the teachers of the class are still checked below, so one
        // run shows as many mistakes as it can.
        if (lessons.size() != kPeriods)
            errors.push_back("schedules.json: class " + tag + " needs " + std::to_string(kPeriods) + " lessons");
        for (const Value& teacher : lessons.items()) {
            // An unknown teacher gives a null pointer here and an empty room, so a misspelled name
            // is reported once as a teacher and not a second time as a room.
            const Value* subject = subjects.find(teacher.asString());
            const std::string room = subject ? subject->get("room").asString() : std::string();
            if (!subject)
                errors.push_back("schedules.json: class " + tag + " is taught by unknown " + teacher.asString());
            // "Classroom" stands for the class's own room and depends on the class, so it is not
            // looked up in the room table under that bare name.
            if (subject && room != "Classroom" && !source_.get("rooms").has(room))
                errors.push_back("schedules.json: " + teacher.asString() + " teaches in unknown room " + room);
        }
    }
    // Student indexes this list with the seat number, so seats run from 0 to 15.
    if (source_.get("clubs").get("clubOfSeat").size() != 16)
        errors.push_back("schedules.json: clubOfSeat needs a club for each of the 16 seats");
    return errors.empty();
}

// ---- Points, homes and clock times ---------------------------------------------------------------

std::string ScheduleGen::PointPath(const std::string& group, const std::string& name) const {
    // Spells a path without adding a point. A group may hold a "/", as "Homes/" plus a quarter
    // does, and Objects has to nest the groups the same way for the path to lead to the object.
    return std::string(kRoot) + "/Points/" + group + "/" + name;
}

std::string ScheduleGen::Point(const std::string& group, const std::string& name, const Value& at) {
    // A second call with the same group and name replaces the position and yields the same path.
    // Shared points such as the school gate are registered again by each walk, which is harmless
    // while the position comes from the same source field.
    points_[group][name] = at;
    return PointPath(group, name);
}

std::string ScheduleGen::RoomDoor(const std::string& room) {
    // Doors and room centres are registered when a timetable first needs them. "RoomStaff" becomes
    // the point DoorRoomStaff here and AtRoomStaff in RoomAt.
    return Point("Rooms", "Door" + room, source_.get("rooms").get(room).get("door"));
}

std::string ScheduleGen::RoomAt(const std::string& room) {
    return Point("Rooms", "At" + room, source_.get("rooms").get(room).get("at"));
}

// Each character with an ID gets a house in quarter ID mod 6, houses in rows of `columns`.
std::string ScheduleGen::Home(int id) {
    const std::string key = std::to_string(id);
    // A character asked for twice keeps its first house. Without this lookup a second call would
    // take another lot and raise the quarter's count.
    if (auto it = homes_.find(key); it != homes_.end()) return it->second;
    // The divisor is the number of quarters read from the source. Ids must not be negative, and
    // Read has made sure there is at least one quarter.
    Quarter& q = quarters_[static_cast<size_t>(id) % quarters_.size()];
    const Value& homes = source_.get("homes");
    const int columns = static_cast<int>(homes.get("columns").asInt());
    const double step = homes.get("step").asDouble();
    const int n = q.houses++;
    // The remainder gives the place in the row and the integer division gives the row. With 4
    // columns, house 5 stands 1 step along x and 1 step back along z from the quarter's corner.
    // The column count must be above zero.
    const std::string path =
        Point("Homes/" + q.name, "House" + TwoDigits(n), Offset(q.at, (n % columns) * step, -(n / columns) * step));
    homes_[key] = path;
    return path;
}

Value ScheduleGen::Times(const std::string& clock) const {
    Value t = Value::MakeObject();
    // The clock must be written "HH:MM" with two digits each: "08:30" gives hour 8 and minute 30.
    // The "24:00" that closes a day is kept as hour 24, and text that is not a number makes stoi
    // throw.
    t.set("Hour", Value(std::stoi(clock.substr(0, 2))));
    t.set("Minute", Value(std::stoi(clock.substr(3, 2))));
    t.set("Second", Value(0));
    return t;
}

// ---- Timetables and sets -------------------------------------------------------------------------

std::string ScheduleGen::Timetable(const std::string& name, Value entries) {
    // The first call under a name decides the content; later calls drop their entries and get the
    // same path. A name must therefore carry whatever makes the entries differ, such as the class
    // tag, the subject or the "_Back" suffix.
    if (!timetables_.count(name)) {
        Value tt = Component("CharacterAI_Time");
        tt.set("Setumei", Value("authored entries of the block that names this timetable"));
        tt.set("nextMove", std::move(entries));
        Value o = Named(name);
        Value comps = Value::MakeArray();
        comps.push(std::move(tt));
        o.set("components", std::move(comps));
        timetables_[name] = std::move(o);
    }
    return std::string(kRoot) + "/Timetables/" + name;
}

Value ScheduleGen::Block(const std::string& blockName, const std::string& timetable) const {
    // The window is read at this moment, as a pair of begin and end. A block invented in code,
    // such as a quarter's walk, has to be in the source's blocks before the set that uses it is
    // built.
    const Value& window = source_.get("blocks").get(blockName);
    Value b = Value::MakeObject();
    b.set("BeginTimeE", Times(window[0].asString()));
    b.set("EndTimeE", Times(window[1].asString()));
    b.set("AItime", Value(timetable));
    return b;
}

std::string ScheduleGen::Set(const std::string& name, const std::vector<std::pair<std::string, std::string>>& blocks) {
    // Sets follow the rule of timetables: the first one under a name stays and later block lists
    // are ignored.
    if (!sets_.count(name)) {
        Value set = Component("CharacterAI_Set");
        set.set("title", Value(name));
        Value list = Value::MakeArray();
        // Blocks keep the order in which the caller lists them, and the callers list them in the
        // order of the day.
        for (const auto& [block, timetable] : blocks) list.push(Block(block, timetable));
        set.set("AItime", std::move(list));
        Value o = Named(name);
        Value comps = Value::MakeArray();
        comps.push(std::move(set));
        o.set("components", std::move(comps));
        sets_[name] = std::move(o);
    }
    return std::string(kRoot) + "/Sets/" + name;
}

// Home by the navigation mesh, then out of the scene for the night; from school the walk starts
// at the school's entrance.
std::string ScheduleGen::GoHome(bool fromSchool) {
    Value e = HomeWalk("GoHome");
    // The start point is the one difference between the two walks home, and it is why they have
    // separate timetable names: under one name, whichever was built first would serve both.
    if (fromSchool) e.set("StartPoint", Value(Point("School", "Entrance", source_.get("entrance"))));
    // What follows the walk is stored in the same entry, through the two "next" fields, rather
    // than as a second entry.
    e.set("nextMoveMode", Value("Action"));
    e.set("nextActionMode", Value("SleepDiss"));
    e.set("Speed", Value(1.2));
    Value list = Value::MakeArray();
    list.push(std::move(e));
    return Timetable(fromSchool ? "TT_GoHome" : "TT_GoHomeFromTown", std::move(list));
}

std::string ScheduleGen::HomeSleep() {
    // The night entry is the walk home again without a start point or a speed of its own, so a
    // character is not set back to the school entrance when the night begins.
    Value e = HomeWalk("Home_Sleep");
    e.set("nextMoveMode", Value("Action"));
    e.set("nextActionMode", Value("SleepDiss"));
    Value list = Value::MakeArray();
    list.push(std::move(e));
    return Timetable("TT_HomeSleep", std::move(list));
}

bool ScheduleGen::InClassroom(int classIndex, int period) const {
    // The lesson table names a teacher, not a subject; the room is found through that teacher's
    // subject entry. ClassDay uses the answer to tell whether a class has to come back to its
    // room.
    const std::string teacher =
        source_.get("lessons").get(classTags_[static_cast<size_t>(classIndex)])[static_cast<size_t>(period)].asString();
    return source_.get("subjects").get(teacher).get("room").asString() == "Classroom";
}

// A lesson in the class room: to one's own seat (from the door when coming from elsewhere); in a
// subject room: to the room, entering at its door.
std::string ScheduleGen::Lesson(int classIndex, int period, bool fromElsewhere) {
    const std::string& tag = classTags_[static_cast<size_t>(classIndex)];
    const std::string teacher = source_.get("lessons").get(tag)[static_cast<size_t>(period)].asString();
    const Value& subject = source_.get("subjects").get(teacher);
    const std::string name = subject.get("subject").asString();
    const std::string room = subject.get("room").asString();
    Value list = Value::MakeArray();
    if (room == "Classroom") {
        Value e = Entry("Lesson_" + name + "_Classroom", "SitMySeat", "Student");
        // A class that is already in its room gets no start point, as it would otherwise be put
        // back at the door between two lessons.
        if (fromElsewhere) e.set("StartPoint", Value(RoomDoor("Classroom" + tag)));
        list.push(std::move(e));
        // Seated: writing in a notebook, dozing, sitting, or on the phone.
        list.push(ActionEntry("Lesson_" + name + "_ClassroomSit", Seated("Lesson").c_str(), "Student"));
        // The suffix keeps the version that starts at the door apart from the one that does not,
        // since Timetable holds one content per name. Lessons of the same subject in the same
        // class share a timetable whatever the day.
        return Timetable("TT_Lesson" + tag + "_" + name + (fromElsewhere ? "_Back" : ""), std::move(list));
    }
    // The first four characters of the room name are dropped, so "RoomStaff" would give "Staff". A
    // room name shorter than that makes substr throw.
    Value e = Entry("Lesson_" + room.substr(4), "Goto", "Student");
    e.set("StartPoint", Value(RoomDoor(room)));
    WalkTo(e, RoomAt(room));
    e.set("Speed", Value(1.0));
    list.push(std::move(e));
    // Nothing in these entries depends on the class, so the name has no class tag and the classes
    // that use the room share one timetable.
    return Timetable("TT_Lesson_" + room.substr(4), std::move(list));
}

// A school day of one class: homeroom, the lessons (lunch after the fourth), after school (the club
// set is loaded by the after-school action, others go home), the way home and the night.
std::string ScheduleGen::ClassDay(int classIndex, const std::string& day) {
    const std::string& tag = classTags_[static_cast<size_t>(classIndex)];
    // To the own seat, then the action done seated (the bag put down, the lunch eaten).
    auto classroomEntry = [&](const std::string& title, const std::string& ttName, bool fromElsewhere,
                              const std::string& seated) {
        Value e = Entry(title, "SitMySeat", "Student");
        if (fromElsewhere) e.set("StartPoint", Value(RoomDoor("Classroom" + tag)));
        Value list = Value::MakeArray();
        list.push(std::move(e));
        list.push(ActionEntry(title + "Sit", seated.c_str(), "Student"));
        // As in Lesson, the suffix separates the version starting at the door, because both may be
        // asked for in one week when lunch follows different lessons.
        return Timetable(ttName + (fromElsewhere ? "_Back" : ""), std::move(list));
    };
    std::vector<std::pair<std::string, std::string>> blocks;
    // Homeroom is always entered from the door, as the class has just come from home.
    blocks.emplace_back("Homeroom", classroomEntry("Homeroom_Classroom", "TT_Homeroom" + tag, true, Seated("Homeroom")));
    const bool saturday = day == "Sat";
    // The Saturday count must not be larger than kPeriods, because it bounds the index into the
    // block names and the lesson list.
    const int lessons = saturday ? static_cast<int>(source_.get("saturdayLessons").asInt()) : kPeriods;
    // Tracks whether the class is in its own room when the next block begins. It starts true
    // because homeroom has just been held there.
    bool inRoom = true;
    for (int p = 0; p < lessons; ++p) {
        // The door is the start only when the class was elsewhere and this lesson is in its own
        // room. If P2 is in a subject room and P3 in the class room, P3 gets the "_Back" timetable
        // and a following P4 in the class room does not.
        blocks.emplace_back(kPeriodBlocks[p], Lesson(classIndex, p, !inRoom && InClassroom(classIndex, p)));
        // Updated after the lesson is built, since the line above needs the place of the previous
        // block.
        inRoom = InClassroom(classIndex, p);
        // Index 3 is the fourth lesson, after which lunch is inserted. On a Saturday the loop goes
        // on without it.
        if (p != 3 || saturday) continue;
        blocks.emplace_back("Lunch", classroomEntry("Lunch_Classroom", "TT_Lunch" + tag, !inRoom, Seated("Lunch")));
        // Lunch was eaten at the own desk, so a fifth lesson in the class room needs no walk from
        // the door.
        inRoom = true;
    }
    // The bag back on the shoulder and a goodbye for whoever comes near, then the club or home.
    Value after = Value::MakeArray();
    after.push(ActionEntry("AfterSchool_Kaban", "KabanToru", "Student"));
    after.push(ActionEntry("AfterSchool_Aisatu", "ChangeAisatsu_AfterSchool", "Student"));
    Value a = ActionEntry("AfterSchool_Classroom", "GetAfterSchool", "Student");
    a.set("StartPoint", Value(RoomDoor("Classroom" + tag)));
    after.push(std::move(a));
    Value home = HomeWalk("AfterSchool_GoHome");
    home.set("nextMoveMode", Value("Action"));
    home.set("nextActionMode", Value("SleepDiss"));
    home.set("StartPoint", Value(Point("School", "Entrance", source_.get("entrance"))));
    after.push(std::move(home));
    // Saturday has its own block because school ends earlier, but the timetable behind it is the
    // same, so both days use one name.
    blocks.emplace_back(saturday ? "SaturdayAfterSchool" : "AfterSchool",
                        Timetable("TT_AfterSchool" + tag, std::move(after)));
    blocks.emplace_back("Evening", GoHome(true));
    blocks.emplace_back("Night", HomeSleep());
    // RosterFields spells this name again from the class tag and the day, for example Set1_1_Mon,
    // so the pattern is shared between the two.
    return Set("Set" + tag + "_" + day, blocks);
}

std::string ScheduleGen::ClubSet(const std::string& club) {
    // The club must be a key of the club table. The set's name, "Club_" and the key, is repeated
    // in RosterFields.
    const Value& def = source_.get("clubs").get("sets").get(club);
    const std::string room = def.get("room").asString();
    Value list = Value::MakeArray();
    Value e = Entry("Club_" + club, "Goto", "Student");
    e.set("StartPoint", Value(RoomDoor(room)));
    WalkTo(e, RoomAt(room));
    e.set("Speed", Value(1.0));
    list.push(std::move(e));
    // The club block starts with a Saturday's afternoon, so the set holds whenever school ends.
    return Set("Club_" + club, {{"SaturdayAfterSchool", Timetable("TT_Club_" + club, std::move(list))},
                                {"Evening", GoHome(true)},
                                {"Night", HomeSleep()}});
}

// A teacher's day: the staff room, the lessons of the weekly table (to the class room's lectern, or
// to the subject room), the staff room again, home.
std::string ScheduleGen::Staffroom() {
    Value list = Value::MakeArray();
    Value e = Entry("Staffroom_Work", "Goto", "Teacher");
    // A bare goal is used here and not WalkTo, whose patrol is there to get seated students off
    // their chairs.
    e.set("StartPoint", Value(RoomDoor("RoomStaff")));
    e.set("Agent_Target", Value(RoomAt("RoomStaff")));
    list.push(std::move(e));
    return Timetable("TT_Staffroom", std::move(list));
}

// The writing points along a class room's board and the pieces of a subject's writing, one a point.
Value ScheduleGen::BoardWalk(const std::string& subject, const std::string& tag) const {
    Value e = Entry("Itagaki_" + subject + "_" + tag, "Itagaki", "Teacher");
    Value points = Value::MakeArray();
    Value pieces = Value::MakeArray();
    // Point i and piece i belong together, so both lists are filled in one loop and stay the same
    // length.
    for (int i = 0; i < kBoardPieces; ++i) {
        // "P" before the number keeps the class tag the only one in the name ("3_1_1" holds "1_1").
        points.push(Value("SchoolBoards/BoardPoints/Board" + tag + "P" + std::to_string(i)));
        pieces.push(Value("SchoolBoards/Board" + subject + "/Itagaki_" + subject + "/" + subject + std::to_string(i)));
    }
    e.set("Patrol", Value(true));
    e.set("PatrolLoop", Value(false));
    // The teacher goes from point to point along the board in this mode, where the other patrols
    // of the generator use the navigation mesh.
    e.set("patrolMode", Value("Point"));
    e.set("PatrolPoint", std::move(points));
    e.set("SceneObjects", std::move(pieces));
    e.set("Speed", Value(0.8));
    return e;
}

// The staff room; a teacher who writes on a board wipes it first (the lesson before has ended).
std::string ScheduleGen::StaffroomAfterBoard(const std::string& subject) {
    // Teachers without a board share the plain staff room timetable. The others get one per board
    // subject, because the wiping action differs.
    if (subject.empty()) return Staffroom();
    Value list = Value::MakeArray();
    // The wiping comes before the walk so that it happens while the teacher is still in the class
    // room.
    list.push(ActionEntry("Wipe_" + subject, ("ItagakiRemove" + subject).c_str(), "Teacher"));
    Value e = Entry("Staffroom_Work", "Goto", "Teacher");
    e.set("StartPoint", Value(RoomDoor("RoomStaff")));
    e.set("Agent_Target", Value(RoomAt("RoomStaff")));
    list.push(std::move(e));
    return Timetable("TT_Staffroom_" + subject, std::move(list));
}

std::string ScheduleGen::TeacherSet(const std::string& field) {
    const std::string board = BoardOf(field);
    // One path serves homeroom, free periods, lunch and the time after school, so it is built once
    // before the loop.
    const std::string staffPath = StaffroomAfterBoard(board);
    std::vector<std::pair<std::string, std::string>> blocks = {{"Homeroom", staffPath}};
    const Value& subject = source_.get("subjects").get(field);
    for (int p = 0; p < kPeriods; ++p) {
        // Finds the class this teacher has in period p by searching the lesson table of all
        // classes. Empty means a free period. The table should give a teacher one class at a time;
        // if two classes match, the later one in classTags_ is used.
        std::string teaches;
        for (size_t c = 0; c < classTags_.size(); ++c)
            if (source_.get("lessons").get(classTags_[c])[static_cast<size_t>(p)].asString() == field)
                teaches = classTags_[c];
        if (teaches.empty()) {
            blocks.emplace_back(kPeriodBlocks[p], staffPath);
        } else if (subject.get("room").asString() == "Classroom") {
            // The lectern points are the move-point registry's; the teacher's set moves them onto the
            // class the Goto_ entry names.
            Value list = Value::MakeArray();
            // The wiping is the first entry of the lesson, so the board is cleared before
            // BoardWalk writes on it. A teacher without a board skips both steps.
            if (!board.empty())
                list.push(ActionEntry("Wipe_" + board, ("ItagakiRemove" + board).c_str(), "Teacher"));
            Value go = Entry("Goto_" + teaches, "Goto", "Teacher");
            go.set("StartPoint", Value(RoomDoor("Classroom" + teaches)));
            // A walk of one patrol point, to the class's lectern: its arrival ends the entry, so the
            // lesson entry starts there.
            const std::string lectern = "NpcWorld/MovePoints/Kyodan/KyodanC" + teaches;
            go.set("Patrol", Value(true));
            go.set("patrolMode", Value("NavMesh"));
            // The lectern lies outside the tree this generator builds, so it is named by its path
            // and no point is registered for it.
            go.set("PatrolPoint", Paths({lectern}));
            go.set("Agent_Target", Value(lectern));
            list.push(std::move(go));
            // The lesson written on the board, piece by piece, then taught from the lectern.
            if (!board.empty()) list.push(BoardWalk(board, teaches));
            Value teach = Entry("Begin_Teach_" + subject.get("subject").asString(), "Idle", "Teacher");
            // The teaching starts at the lectern again, because the writing ends at the last point
            // along the board.
            teach.set("StartPoint", Value(lectern));
            list.push(std::move(teach));
            // No class tag in this timetable's name: the next lesson's remap reads the previous block's
            // timetable name, and a tag there would send the teacher to this period's class again. The
            // teacher is in the name, as two teachers give lessons to the same class.
            std::string untagged = teaches;
            // Takes out the character at index 1, the underscore: "3_1" becomes "31", which can no
            // longer be read as a tag.
            untagged.erase(1, 1);
            // Eight leading characters are cut from the field name, here and in the set's name
            // below. A shorter field would make substr throw.
            const std::string ttName = "TT_" + field.substr(8) + "Class" + untagged;
            blocks.emplace_back(kPeriodBlocks[p], Timetable(ttName, std::move(list)));
        } else {
            const std::string room = subject.get("room").asString();
            Value list = Value::MakeArray();
            Value go = Entry("Teach_" + subject.get("subject").asString() + "_" + room.substr(4), "Goto", "Teacher");
            // A subject room has no lectern point or board in these tables, so the lesson is one
            // walk from the door to the room's point.
            go.set("StartPoint", Value(RoomDoor(room)));
            go.set("Agent_Target", Value(RoomAt(room)));
            list.push(std::move(go));
            blocks.emplace_back(kPeriodBlocks[p], Timetable("TT_Teach_" + room.substr(4), std::move(list)));
        }
        // Lunch goes in directly after the fourth period, as in the students' day, so the blocks
        // stay in clock order.
        if (p == 3) blocks.emplace_back("Lunch", staffPath);
    }
    blocks.emplace_back("AfterSchool", staffPath);
    blocks.emplace_back("Evening", GoHome(true));
    blocks.emplace_back("Night", HomeSleep());
    return Set("Sensei_" + field.substr(8), blocks);
}

// What a class does seated at its desks at that time of the day (schedules.json "seated").
std::string ScheduleGen::Seated(const std::string& when) const {
    return source_.get("seated").get(when).asString();
}

// The board a teacher writes on (schedules.json "boards": teacher to board subject), or none.
std::string ScheduleGen::BoardOf(const std::string& field) const {
    // The boards table is not among the keys Read demands, so it is looked up with find and may be
    // missing. The key "comment" is passed over, and callers take an empty result as a teacher who
    // does not write.
    const Value* boards = source_.find("boards");
    const Value* board = boards && field != "comment" ? boards->find(field) : nullptr;
    return board ? board->asString() : std::string();
}

// ---- Characters ----------------------------------------------------------------------------------

std::string ScheduleGen::Walk(int quarter) {
    const Quarter& q = quarters_[static_cast<size_t>(quarter)];
    const Value& homes = source_.get("homes");
    // Quarters leave one after another: each index adds one step of minutes to the first walk.
    const int minutes = static_cast<int>(homes.get("walkStepMinutes").asInt()) * quarter;
    const std::string first = homes.get("firstWalk").asString();
    // Counts in minutes since midnight, so that the step can carry into the next hour. With a
    // first walk at "07:10", a step of 5 and quarter 3, this is 430 + 15 = 445, written back below
    // as "07:25".
    const int begin = std::stoi(first.substr(0, 2)) * 60 + std::stoi(first.substr(3, 2)) + minutes;
    const std::string blockName = "Walk" + q.name;
    Value window = Value::MakeArray();
    window.push(Value(TwoDigits(begin / 60) + ":" + TwoDigits(begin % 60)));
    window.push(homes.get("walkEnd"));
    // The table is copied, extended and stored again before Set is called, because Set reads the
    // window through Block. Later students of the same quarter write the same window once more.
    Value blocks = source_.get("blocks");
    blocks.set(blockName, std::move(window));
    source_.set("blocks", std::move(blocks));

    Value e = Entry("GotoSchool_" + q.name, "Goto", "Student");
    e.set("Patrol", Value(true));
    e.set("patrolMode", Value("NavMesh"));
    e.set("Speed", Value(1.5));
    // The order is the route: the quarter, its street, the gate, the entrance. The first two
    // points belong to the quarter, the last two are shared by all walks.
    e.set("PatrolPoint",
          Paths({Point("Walks", q.name + "Start", q.at), Point("Walks", q.name + "Street", q.street),
                 Point("School", "Gate", source_.get("gate")), Point("School", "Entrance", source_.get("entrance"))}));
    Value list = Value::MakeArray();
    list.push(std::move(e));
    return Set("GotoSchool_" + q.name, {{blockName, Timetable("TT_Walk" + q.name, std::move(list))}});
}

Value ScheduleGen::ChairManagerComponents() const {
    Value chairs = Value::MakeArray();
    // The array index is the chair's number, so gaps are filled with nulls. After chair 16 the
    // array has 17 items; four nulls take places 17 to 20 and chair 21 lands on its own index.
    // This needs the chairs to come in rising order.
    for (const auto& [index, path] : classroomChairs_) {
        while (static_cast<int>(chairs.size()) < index) chairs.push(Value());
        chairs.push(Value(path));
    }
    Value manager = Component("ChairManager");
    manager.set("ClassroomChair", std::move(chairs));
    Value comps = Value::MakeArray();
    comps.push(std::move(manager));
    return comps;
}

// Registers a named seat in a class and its place in the chair array, as Student does for numbered
// seats, but without a home, a club or components. It returns the path for the caller to use.
std::string ScheduleGen::AvatarSeat(int id, int classIndex, const std::string& name, const Value& seatAt) {
    const std::string& tag = classTags_[static_cast<size_t>(classIndex)];
    const std::string seatPath = std::string(kRoot) + "/Seats/Class" + tag + "/" + name;
    seats_[seatPath] = seatAt;
    classroomChairs_[ClassroomChairIndex(id)] = seatPath;
    return seatPath;
}

// Besides returning the components, this records the seat, the chair place, the house and the walk
// to school, so it has to run for all students before Objects writes the maps out.
ScheduleGen::Extras ScheduleGen::Student(int id, int classIndex, int seat, const Value& seatAt) {
    Extras x;
    const std::string& tag = classTags_[static_cast<size_t>(classIndex)];
    const std::string seatPath = std::string(kRoot) + "/Seats/Class" + tag + "/Seat" + TwoDigits(seat);
    seats_[seatPath] = seatAt;
    classroomChairs_[ClassroomChairIndex(id)] = seatPath;
    const std::string home = Home(id);
    // The club depends on the seat alone, so students in the same seat of different classes join
    // the same club.
    const std::string club = source_.get("clubs").get("clubOfSeat")[static_cast<size_t>(seat)].asString();
    Value status = Component("CharacterStatus");
    status.set("MySeat", Value(seatPath));
    status.set("HomePoint", Value(home));
    status.set("JoinedClub", Value(club));
    x.components.push(std::move(status));
    // The roster fills the timetable with the walk and the day of the student's class.
    x.components.push(Component("CharacterAI_Time"));
    Value walk = Component("GotoSchoolAIset");
    // This is the same remainder Home uses, so the student walks to school from the quarter in
    // which the house stands.
    walk.set("GotoSchoolAI", Value(Walk(id % static_cast<int>(quarters_.size()))));
    x.components.push(std::move(walk));
    // The character is placed at its house. The text after the last "/" of the path is the house's
    // name, and the entry exists because Home has registered it above.
    x.position = points_["Homes/" + quarters_[static_cast<size_t>(id) % quarters_.size()].name]
                        [home.substr(home.rfind('/') + 1)];
    x.startsInactive = true;  // the roster brings each student up by the clock
    x.children.push(SchoolBag(id));
    return x;
}

// The student's school bag, carried from home; the NPC finds it among its body's children.
Value ScheduleGen::SchoolBag(int id) const {
    Value bag = Named("Kaban");
    bag.set("position", Vec(0.3, 1.0, -0.2));
    Value comps = Value::MakeArray();
    comps.push(Component("Kaban"));
    bag.set("components", std::move(comps));
    // The id's parity picks the model, even for the first and odd for the second; apart from that
    // the bags are alike.
    Value model = Named(id % 2 == 0 ? "KabanGirlModel" : "KabanBoyModel");
    Value modelComps = Value::MakeArray();
    modelComps.push(Component("MeshRenderer"));
    model.set("components", std::move(modelComps));
    Value kids = Value::MakeArray();
    kids.push(std::move(model));
    bag.set("children", std::move(kids));
    return bag;
}

// Non-students load a shared set through their timetable.
Value ScheduleGen::WithTimetable(const std::string& setPath) const {
    Value tt = Component("CharacterAI_Time");
    tt.set("m_CharacterAI_Set", Value(setPath));
    return tt;
}

ScheduleGen::Extras ScheduleGen::Teacher(const std::string& field, int id) {
    Extras x;
    Value status = Component("CharacterStatus");
    status.set("HomePoint", Value(Home(id)));
    x.components.push(std::move(status));
    std::string set;
    // A field that has a subject gets the weekly timetable. One without an entry falls to the
    // other branch, whose set has a fixed name and so is shared by all such fields.
    if (source_.get("subjects").has(field)) {
        set = TeacherSet(field);
    } else {
        // The head teacher walks the corridors in the morning and keeps to the staff room after.
        std::vector<std::string> rounds;
        int n = 0;
        // The points are numbered in the order of the list, which is also the order of the walk.
        for (const Value& at : source_.get("staff").get("headTeacherRounds").items())
            rounds.push_back(Point("School", "Round" + TwoDigits(n++), at));
        Value list = Value::MakeArray();
        Value e = Entry("Rounds_Corridor", "Goto", "Teacher");
        e.set("Patrol", Value(true));
        e.set("PatrolLoop", Value(true));
        e.set("patrolMode", Value("NavMesh"));
        e.set("PatrolPoint", Paths(rounds));
        e.set("PatrolWait", Value(5.0));
        list.push(std::move(e));
        const std::string staffPath = Staffroom();
        // These two windows are fixed here and not in the source. The first ends at "12:30", where
        // the second begins, so the day has no gap between them.
        Value window = Value::MakeArray();
        window.push(Value("07:20"));
        window.push(Value("12:30"));
        Value blocks = source_.get("blocks");
        blocks.set("Rounds", std::move(window));
        Value rest = Value::MakeArray();
        rest.push(Value("12:30"));
        rest.push(Value("18:00"));
        blocks.set("StaffAfternoon", std::move(rest));
        // Both windows must be stored before the Set call below, which looks them up by name.
        source_.set("blocks", std::move(blocks));
        set = Set("Sensei_Kyoto", {{"Rounds", Timetable("TT_Rounds", std::move(list))},
                                   {"StaffAfternoon", staffPath},
                                   {"Evening", GoHome(true)},
                                   {"Night", HomeSleep()}});
    }
    x.components.push(WithTimetable(set));
    return x;
}

ScheduleGen::Extras ScheduleGen::Staff(const std::string& list, int id, const Value& at) {
    Extras x;
    Value status = Component("CharacterStatus");
    status.set("HomePoint", Value(Home(id)));
    x.components.push(std::move(status));
    // The list's name decides the hours, the block name and the titles; a list other than
    // "Polices" is treated as shop work.
    const bool police = list == "Polices";
    const Value& hours = source_.get("staff").get(police ? "police" : "work");
    const std::string blockName = police ? "PoliceDay" : "ShopDay";
    Value blocks = source_.get("blocks");
    blocks.set(blockName, hours);
    // The time after work starts exactly at the closing hour and lasts until midnight. With hours
    // that end at "18:00" the window is "18:00" to "24:00".
    Value late = Value::MakeArray();
    late.push(hours[1]);
    late.push(Value("24:00"));
    blocks.set(blockName + "End", std::move(late));
    source_.set("blocks", std::move(blocks));

    Value entries = Value::MakeArray();
    Value e = Entry(police ? "Work_Koban" : "Work_Shop", "Goto", police ? "Police" : "ShopMember");
    e.set("Agent_Target", Value(Point("Work", "Work" + std::to_string(id), at)));
    entries.push(std::move(e));
    // The id is part of the name because the goal differs from worker to worker, and a shared name
    // would send them all to the place of the first.
    const std::string name = "Work" + std::to_string(id);
    const std::string set =
        Set(name, {{blockName, Timetable("TT_" + name, std::move(entries))}, {blockName + "End", GoHome(false)}});
    x.components.push(WithTimetable(set));
    return x;
}

// A passer-by in a hurry carries a speed-up trigger: its own greeting volume is the trigger.
Value ScheduleGen::SpeedUp(int id) const {
    const Value& hurry = source_.get("passers").get("speedUp");
    for (const Value& listed : hurry.get("ids").items()) {
        if (listed.asInt() != id) continue;
        Value trigger = Component("AI_SpeedUpTrigger");
        trigger.set("speed", hurry.get("speed"));
        return trigger;
    }
    // Null tells Passer that this one is not in a hurry, and no component is added.
    return Value();
}

ScheduleGen::Extras ScheduleGen::Passer(int id) {
    Extras x;
    if (const Value* body = source_.get("passers").find("bodyTemplate")) x.bodyTemplate = body->asString();
    Value status = Component("CharacterStatus");
    status.set("HomePoint", Value(Home(id)));
    x.components.push(std::move(status));
    const Value& areas = source_.get("passers").get("areas");
    // The place in the id list, not the id, spreads passers over areas and numbers their
    // templates. The id must be in the list, else the result is the list's length.
    const size_t index = static_cast<size_t>(std::find(passerIds_.begin(), passerIds_.end(), id) - passerIds_.begin());
    // Passers are dealt out to the areas in turn: with 3 areas, index 7 goes to area 1. There must
    // be at least one area.
    const size_t areaIndex = index % areas.size();
    size_t a = 0;
    std::string areaName;
    Value route;
    for (const auto& [name, points] : areas.members()) {
        // Members of an object are reached by name, so the area with the wanted position is found
        // by counting through them.
        if (a++ != areaIndex) continue;
        areaName = name;
        route = points;
    }
    Value blocks = source_.get("blocks");
    blocks.set("PasserDay", source_.get("passers").get("day"));
    Value late = Value::MakeArray();
    late.push(source_.get("passers").get("day")[1]);
    late.push(Value("24:00"));
    blocks.set("PasserNight", std::move(late));
    // Each passer stores the same two windows again. They must be there before Set runs.
    source_.set("blocks", std::move(blocks));

    std::vector<std::string> points;
    for (size_t k = 0; k < route.size(); ++k)
        points.push_back(Point("Streets", areaName + TwoDigits(static_cast<int>(k)), route[k]));
    Value e = Entry("Walk_" + areaName, "Goto", "People");
    e.set("Patrol", Value(true));
    e.set("PatrolLoop", Value(true));
    e.set("patrolMode", Value("NavMesh"));
    e.set("PatrolPoint", Paths(points));
    Value entries = Value::MakeArray();
    entries.push(std::move(e));
    // Timetable and set are named after the area, so its passers share them and differ in their
    // homes and starting places.
    const std::string set =
        Set("Passer_" + areaName,
            {{"PasserDay", Timetable("TT_Walk_" + areaName, std::move(entries))}, {"PasserNight", GoHome(false)}});
    x.components.push(WithTimetable(set));
    Value ai = Component("CharacterAI");
    ai.set("MobAItimeLoad", Value(true));
    x.components.push(std::move(ai));
    if (Value hurry = SpeedUp(id); !hurry.isNull()) x.components.push(std::move(hurry));
    // The quotient is the passer's round within its area. With 3 areas, index 7 is in round 2: it
    // starts at route point 2, wrapped to the route's length, and 2 * 1.5 = 3 units along x.
    // Passers of one area thus do not start on one spot.
    x.position = Offset(route[index / areas.size() % route.size()], 1.5 * static_cast<double>(index / areas.size()), 0);

    // Where and how this mob lives in each area when the crowd follows the player there.
    for (const auto& [name, pts] : areas.members()) {
        std::vector<std::string> loop;
        for (size_t k = 0; k < pts.size(); ++k) {
            // The loop is turned so that mobs begin at different points. With 4 points and index 6
            // the order is 2, 3, 0, 1.
            const size_t at = (k + index) % pts.size();
            loop.push_back(Point("Streets", name + TwoDigits(static_cast<int>(at)), pts[at]));
        }
        // The number is the passer's place in the id list. CrowdFields builds the same name from
        // the position in its mob list, so both lists must have the same order.
        Value t = Named("T" + TwoDigits(static_cast<int>(index)));
        // A template holds settings for a mob to take over and is not a character of its own, so
        // it starts switched off.
        t.set("active", Value(false));
        t.set("position", Offset(pts[index % pts.size()], 1.5, 1.5));
        Value c = Component("CharacterAI");
        c.set("isMoveMode", Value("Goto"));
        c.set("Patrol", Value(true));
        c.set("PatrolLoop", Value(true));
        c.set("isPatrolMode", Value("NavMesh"));
        c.set("PatrolPoint", Paths(loop));
        c.set("Speed", Value(1.0));
        Value comps = Value::MakeArray();
        comps.push(std::move(c));
        // The greeting a mob takes over when the crowd moves it into this area.
        if (const Value* greeting = source_.get("passers").get("greetings").find(name)) {
            Value chat = Component("ChatEvent");
            chat.set("str_Aisatu", *greeting);
            comps.push(std::move(chat));
        }
        t.set("components", std::move(comps));
        // The key has the form area/Tnn. Objects cuts it at the "/" to put the template under its
        // area.
        mobTemplates_[name + "/" + t.get("name").asString()] = std::move(t);
    }
    return x;
}

// ---- The scene objects ---------------------------------------------------------------------------

Value ScheduleGen::Objects() {
    for (size_t c = 0; c < classTags_.size(); ++c) {
        for (const Value& day : source_.get("weekdays").items()) {
            // Sunday is a day in the park, with a set built here in place of the school day.
            if (day.asString() == "Sun") {
                std::vector<std::string> route;
                int n = 0;
                for (const Value& at : source_.get("park").get("routes").get(classTags_[c]).items())
                    route.push_back(Point("Park", "Park" + classTags_[c] + "_" + TwoDigits(n++), at));
                Value e = Entry("Holiday_Yuenchi", "Goto", "Student");
                // Each class needs at least one point in its park route, because the first is used
                // as the start without a check.
                e.set("StartPoint", Value(route.front()));
                e.set("Patrol", Value(true));
                e.set("PatrolLoop", Value(true));
                e.set("patrolMode", Value("NavMesh"));
                e.set("PatrolPoint", Paths(route));
                e.set("PatrolWait", Value(20.0));
                Value list = Value::MakeArray();
                list.push(std::move(e));
                // The ending of this name is repeated in RosterFields for Sundays.
                Set("Set" + classTags_[c] + "_Sun_Yuenchi",
                    {{"Park", Timetable("TT_Park" + classTags_[c], std::move(list))},
                     {"ParkHome", GoHome(false)},
                     {"Night", HomeSleep()}});
                continue;
            }
            ClassDay(static_cast<int>(c), day.asString());
        }
    }
    // The returned path is dropped; the call is made for the set it records, which RosterFields
    // refers to by name.
    for (const auto& [club, def] : source_.get("clubs").get("sets").members()) ClubSet(club);
    // For students without a club. The two blocks lead to the same timetable, so the walk home
    // simply goes on when the evening begins.
    Set("AfterSchool_GotoHome", {{"AfterSchool", GoHome(true)}, {"Evening", GoHome(true)}, {"Night", HomeSleep()}});

    Value groups = Value::MakeArray();
    Value pointRoot = Named("Points");
    Value pointGroups = Value::MakeArray();
    // Groups nest by their "/" parts (Homes/QuarterWest).
    std::map<std::string, Value> nested;
    // From here on the maps are read and turned into objects. A point, seat or set registered
    // after this would be missing from the scene while its path was already handed out.
    for (const auto& [group, pts] : points_) {
        Value kids = Value::MakeArray();
        for (const auto& [name, at] : pts) {
            Value p = Named(name);
            p.set("position", at);
            kids.push(std::move(p));
        }
        // The group is split at its first "/", which gives one level of nesting and is enough for
        // the homes, the one group written with a slash.
        const size_t slash = group.find('/');
        if (slash == std::string::npos) {
            pointGroups.push(WithChildren(Named(group), std::move(kids)));
            continue;
        }
        Value& parent = nested[group.substr(0, slash)];
        // A parent met for the first time is still an empty Value and is made an array before the
        // first child goes in. The same pattern is used for seats and mob areas below.
        if (!parent.isArray()) parent = Value::MakeArray();
        parent.push(WithChildren(Named(group.substr(slash + 1)), std::move(kids)));
    }
    // The nested groups are added after the loop, when all their children are known.
    for (auto& [name, kids] : nested) pointGroups.push(WithChildren(Named(name), std::move(kids)));
    groups.push(WithChildren(std::move(pointRoot), std::move(pointGroups)));

    std::map<std::string, Value> seatRooms;
    for (const auto& [path, at] : seats_) {
        const size_t end = path.rfind('/');
        // Cuts the last two parts from the path. For a path ending in "/Seats/Class1_1/Seat05" the
        // room is "Class1_1" and the seat "Seat05".
        const size_t begin = path.rfind('/', end - 1) + 1;
        Value& kids = seatRooms[path.substr(begin, end - begin)];
        if (!kids.isArray()) kids = Value::MakeArray();
        Value seat = Named(path.substr(end + 1));
        seat.set("position", at);
        seat.set("layer", Value(kSitLayer));
        Value comps = Value::MakeArray();
        // A lesson counts for the missions when the player sits down in it.
        Value sit = Component("SitObject");
        sit.set("TrophySitCheck", Value(true));
        comps.push(std::move(sit));
        Value box = Component("BoxCollider");
        // With a height of 0.45 this centre makes the box reach from about the seat's origin to
        // 0.445 above it.
        box.set("center", Vec(0, 0.22, 0));
        box.set("size", Vec(0.45, 0.45, 0.45));
        comps.push(std::move(box));
        seat.set("components", std::move(comps));
        kids.push(std::move(seat));
    }
    Value seatGroups = Value::MakeArray();
    for (auto& [room, kids] : seatRooms) seatGroups.push(WithChildren(Named(room), std::move(kids)));
    Value seatsRoot = WithChildren(Named("Seats"), std::move(seatGroups));
    // The chair manager sits on the root of all seats, and its list is complete because the
    // characters have been built by now.
    seatsRoot.set("components", ChairManagerComponents());
    groups.push(std::move(seatsRoot));

    Value tts = Value::MakeArray();
    // The objects are copied into the scene tree, so the maps keep their contents.
    for (auto& [name, o] : timetables_) tts.push(o);
    groups.push(WithChildren(Named("Timetables"), std::move(tts)));
    Value sets = Value::MakeArray();
    for (auto& [name, o] : sets_) sets.push(o);
    groups.push(WithChildren(Named("Sets"), std::move(sets)));

    std::map<std::string, Value> areas;
    for (const auto& [key, t] : mobTemplates_) {
        // The part of the key before the "/" is the area, and templates with the same area are
        // gathered under one object.
        Value& kids = areas[key.substr(0, key.find('/'))];
        if (!kids.isArray()) kids = Value::MakeArray();
        kids.push(t);
    }
    Value areaGroups = Value::MakeArray();
    for (auto& [area, kids] : areas) areaGroups.push(WithChildren(Named(area), std::move(kids)));
    groups.push(WithChildren(Named("MobTemplates"), std::move(areaGroups)));
    // The root has the name with which the builders began their paths, so the strings in the
    // components lead into this tree.
    return WithChildren(Named(kRoot), std::move(groups));
}

void ScheduleGen::RosterFields(Value& roster) const {
    for (size_t c = 0; c < classTags_.size(); ++c) {
        Value week = Value::MakeArray();
        for (const Value& day : source_.get("weekdays").items()) {
            // Must give the same endings as the sets made in Objects and ClassDay. For class 1_1
            // and "Mon" the path ends in Set1_1_Mon, for "Sun" in Set1_1_Sun_Yuenchi.
            const std::string suffix = day.asString() == "Sun" ? "_Sun_Yuenchi" : "_" + day.asString();
            week.push(Value(std::string(kRoot) + "/Sets/Set" + classTags_[c] + suffix));
        }
        // The list has one path for each weekday, in the order of the source, so the position in
        // it stands for the day.
        roster.set("AISet" + classTags_[c], std::move(week));
    }
    // The roster's field for a club is named in the source, as it does not follow from the club's
    // key.
    for (const auto& [club, def] : source_.get("clubs").get("sets").members())
        roster.set(def.get("field").asString(), Value(std::string(kRoot) + "/Sets/Club_" + club));
    roster.set("AISet_AfterSchool_GotoHome", Value(std::string(kRoot) + "/Sets/AfterSchool_GotoHome"));
}

void ScheduleGen::CrowdFields(Value& crowd, const std::vector<std::string>& mobPaths) const {
    // Mobs and the lists below run in parallel: item i of an area's list is the template for mob
    // i. The mob paths must come in the order of the passer ids, by which Passer numbered the
    // templates.
    crowd.set("Mobs", Paths(mobPaths));
    // The areas come from the same table that Passer goes through, so an area listed here has a
    // template for each passer that was built.
    for (const auto& [area, points] : source_.get("passers").get("areas").members()) {
        std::vector<std::string> list;
        for (size_t i = 0; i < mobPaths.size(); ++i)
            list.push_back(std::string(kRoot) + "/MobTemplates/" + area + "/T" + TwoDigits(static_cast<int>(i)));
        crowd.set("AI_" + area, Paths(list));
    }
}

}  // namespace tools
