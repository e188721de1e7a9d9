/*
 * Runs the school's roster: it gives the students of six classes their timetables, decides which
 * of them are shown, and gets sleepers up again. Start launches one coroutine per class, staggered
 * in time, and each coroutine joins a student's walk to school with the class's set for the
 * weekday. Update works through the WakeUp queue one entry at a time and sends woken students back
 * through the same timetable building. The crowd tables, filled in Awake, are shared by the
 * staggered start, the level buttons and the memory-saving removal. Seats are addressed by
 * position, so class lists must keep their order and length.
 */
#include "game/npc/StudentManager.h"

#include <algorithm>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/character/rig/CharacterRespawner.h"
#include "game/character/rig/Health.h"
#include "game/character/rig/RigidbodyCharacterController.h"
#include "game/conversation/ChatEvent.h"
#include "game/core/SaveGameManager.h"
#include "game/core/SettingManager.h"
#include "game/core/SystemManager.h"
#include "game/npc/EntryPlacement.h"
#include "game/npc/GotoSchoolAIset.h"
#include "game/npc/IsRendered.h"
#include "game/npc/TitleWords.h"
#include "game/ui/CanvasInfoManager.h"

// The names follow the numeric order of the levels, and that number is also the last crowd table
// row that gets hidden. A higher value therefore means fewer students.
KV_ENUM(game::StudentManager::HowMany, "Max", "Many", "Normal", "Few", "VeryLittle");

namespace game {

KV_REGISTER_COMPONENT(StudentManager);

namespace {

// Stands for "no id", "no class" and "unused crowd table cell" alike. It can't be 0, because 0 is
// a real seat index.
constexpr int kNone = -1;
// An index into Clerks, so the list needs at least five entries before the clerk is found.
constexpr size_t kWeaponShopClerk = 4;
constexpr float kPlacedWait = 0.1f;  // a shown student placed by the staggered start
constexpr float kHiddenWait = 0.01f;
// The pause between two looks at the queue, not per sleeper: with 20 sleepers a full round takes
// at least 2 seconds.
constexpr float kWakeUpWait = 0.1f;
constexpr int kFirstStudentId = 1;
constexpr int kLastStudentId = 96;

// The two avatars sit in the roster as playable bodies; the crowd level and the memory-saving mode
// never hide or remove a body the player can switch to.
bool IsPlayableBody(const engine::GameObject& go) {
    if (go.CompareTag("Player")) return true;
    const SystemManager* world = SystemManager::Instance();
    if (!world) return false;
    // The tag test above may miss a body that is switchable but not tagged, so the list of
    // switchable bodies is compared by address as well.
    for (const auto& body : world->ChangeCharacter)
        if (body.get() == &go) return true;
    return false;
}

// An object without a CharacterStatus gets -1, which lies outside the student ids and so maps to
// no class.
int32_t IdOf(const engine::GameObject& go) {
    const CharacterStatus* status = go.GetComponent<CharacterStatus>();
    return status ? status->ID : kNone;
}

// A set's marker words are in its object's name.
bool IsParkDay(const CharacterAI_Set& set) {
    return Contains(set.gameObject().name(), "Yuenchi");
}

// This and the two readers below fall back to fixed values while there is no SystemManager, so
// timetable lookups still work: weekday 1, for instance, makes TodaySet take the entry at index 1.
float ClockNow() {
    const SystemManager* world = SystemManager::Instance();
    return world ? world->GameTime : SystemManager::kStartTime;
}

int DayNow() {
    const SystemManager* world = SystemManager::Instance();
    return world ? world->day : 0;
}

int WeekNow() {
    const SystemManager* world = SystemManager::Instance();
    return world ? world->week : 1;
}

// The time the walk of a woken student starts, chosen by the class the staggered start handled last.
CharacterAI_Time::Times RestartTime(int32_t nowClass) {
    switch (nowClass) {
        case 12:
            return {6, 40, 0};
        case 21:
            return {6, 30, 0};
        case 22:
            return {6, 20, 0};
        case 31:
            return {6, 10, 0};
        case 32:
            return {6, 0, 0};
        default:
            return {7, 20, 0};
    }
}

}  // namespace

// Start passes the names of five SetAI methods to Invoke as strings, so renaming one means
// changing it in both places; the compiler won't notice a mismatch. The crowd tables are not
// registered here, since Awake fills them from code.
void StudentManager::Reflect(engine::Reflector<StudentManager>& r) {
    r.field("count", &StudentManager::count)
        .field("MaxCnt", &StudentManager::MaxCnt)
        .field("NowClass", &StudentManager::NowClass)
        .field("Students1_1", &StudentManager::Students1_1)
        .field("Students1_2", &StudentManager::Students1_2)
        .field("Students2_1", &StudentManager::Students2_1)
        .field("Students2_2", &StudentManager::Students2_2)
        .field("Students3_1", &StudentManager::Students3_1)
        .field("Students3_2", &StudentManager::Students3_2)
        .field("AISet1_1", &StudentManager::AISet1_1)
        .field("AISet1_2", &StudentManager::AISet1_2)
        .field("AISet2_1", &StudentManager::AISet2_1)
        .field("AISet2_2", &StudentManager::AISet2_2)
        .field("AISet3_1", &StudentManager::AISet3_1)
        .field("AISet3_2", &StudentManager::AISet3_2)
        .field("AISet_Lunch", &StudentManager::AISet_Lunch)
        .field("AISet_AfterSchool_GotoHome", &StudentManager::AISet_AfterSchool_GotoHome)
        .field("AISet_AfterSchool_GotoConveni", &StudentManager::AISet_AfterSchool_GotoConveni)
        .field("AISet_AfterSchool_GotoCafe", &StudentManager::AISet_AfterSchool_GotoCafe)
        .field("AISet_Club_BaseBall", &StudentManager::AISet_Club_BaseBall)
        .field("AISet_Club_Baske", &StudentManager::AISet_Club_Baske)
        .field("AISet_Club_Rikujo", &StudentManager::AISet_Club_Rikujo)
        .field("AISet_Club_Swim", &StudentManager::AISet_Club_Swim)
        .field("AISet_Club_Ride", &StudentManager::AISet_Club_Ride)
        .field("AISet_Club_Book", &StudentManager::AISet_Club_Book)
        .field("AISet_Club_StudentCouncil", &StudentManager::AISet_Club_StudentCouncil)
        .field("AISet_Holiday", &StudentManager::AISet_Holiday)
        .field("Teacher_Kokugo", &StudentManager::Teacher_Kokugo)
        .field("Teacher_Rika", &StudentManager::Teacher_Rika)
        .field("Teacher_Sugaku", &StudentManager::Teacher_Sugaku)
        .field("Teacher_Ongaku", &StudentManager::Teacher_Ongaku)
        .field("Teacher_Kateika", &StudentManager::Teacher_Kateika)
        .field("Teacher_PC", &StudentManager::Teacher_PC)
        .field("Teacher_TaiikuMan1", &StudentManager::Teacher_TaiikuMan1)
        .field("Teacher_TaiikuMan2", &StudentManager::Teacher_TaiikuMan2)
        .field("Teacher_TaiikuWoMan1", &StudentManager::Teacher_TaiikuWoMan1)
        .field("Teacher_Kyoto", &StudentManager::Teacher_Kyoto)
        .field("Teacher_Eigo", &StudentManager::Teacher_Eigo)
        .field("Teacher_Kokugo2", &StudentManager::Teacher_Kokugo2)
        .field("Clerks", &StudentManager::Clerks)
        .field("Polices", &StudentManager::Polices)
        .field("MobOthers", &StudentManager::MobOthers)
        .field("EnemysTunnel", &StudentManager::EnemysTunnel)
        .field("NumberOfStudents", &StudentManager::NumberOfStudents)
        .field("textNumberOfStudents", &StudentManager::textNumberOfStudents)
        .field("teacherMax", &StudentManager::teacherMax)
        .field("Max", &StudentManager::Max)
        .field("Teachers", &StudentManager::Teachers)
        .field("WakeupLoopWait", &StudentManager::WakeupLoopWait)
        .field("WakeUp", &StudentManager::WakeUp)
        .method("SetAI1_1", &StudentManager::SetAI1_1)
        .method("SetAI1_2", &StudentManager::SetAI1_2)
        .method("SetAI2_1", &StudentManager::SetAI2_1)
        .method("SetAI2_2", &StudentManager::SetAI2_2)
        .method("SetAI3_1", &StudentManager::SetAI3_1)
        .method("SetAI3_2", &StudentManager::SetAI3_2)
        .method("StudentsMinus", &StudentManager::StudentsMinus)
        .method("StudentsPlus", &StudentManager::StudentsPlus)
        .method("RefreshNumberOfStudents", &StudentManager::RefreshNumberOfStudents)
        .method("SetAISkip", &StudentManager::SetAISkip)
        .method("WeaponShopCheck", &StudentManager::WeaponShopCheck)
        .method("DestroyStudent", &StudentManager::DestroyStudent)
        .method("DebugLog", &StudentManager::DebugLog)
        .method("DebugLogError", &StudentManager::DebugLogError);
}

// Checks a level before it is used as a table row; a cast from a plain number to HowMany is not
// range-checked by the language.
bool StudentManager::IsLevel(HowMany level) {
    const int v = static_cast<int>(level);
    return v >= 0 && v < kLevelCount;
}

// ---- Creation and start ------------------------------------------------------------------------

void StudentManager::Awake() {
    instance = engine::Ref<StudentManager>(this);
    // A negative teacherMax is raised to 0, as it would otherwise turn into a huge unsigned size.
    // The slots stay empty until Start fills them.
    Teachers.assign(static_cast<size_t>(std::max(teacherMax, 0)), {});
    FillCrowdTables();
}

// Each table has one row per crowd level, and a row lists the seats that disappear when that level
// is reached; rows add up. In class 1-1, seat 14 is hidden even at Max, seats 1 and 3 go at Few,
// and 5, 7, 11 and 13 at VeryLittle.
void StudentManager::FillCrowdTables() {
    for (OutTable* t : {&Outc1_1, &Outc1_2, &Outc2_1, &Outc2_2, &Outc3_1, &Outc3_2})
        for (auto& row : *t) row.fill(kNone);
    // Unused cells are written out, because cells left out of the braces would become 0 and hide
    // the student in seat 0.
    constexpr int _ = kNone;
    Outc1_1 = {{{14, _, _, _, _}, {_, _, _, _, _}, {_, _, _, _, _}, {1, 3, _, _, _}, {5, 7, 11, 13, _}}};
    Outc1_2 = {{{4, 6, 11, 13, _}, {2, 14, 9, _, _}, {0, 8, _, _, _}, {5, 12, _, _, _}, {1, 7, _, _, _}}};
    Outc2_1 = {{{4, 6, 8, _, _}, {7, 9, _, _, _}, {2, 11, _, _, _}, {3, 10, _, _, _}, {5, 15, _, _, _}}};
    Outc2_2 = {{{0, 2, 9, _, _}, {7, _, _, _, 14}, {4, 13, _, _, _}, {3, 11, _, 12, _}, {6, 10, _, _, _}}};
    Outc3_1 = {{{5, 7, 9, 11, 13}, {3, 8, _, _, _}, {1, 14, _, _, _}, {2, 9, _, _, _}, {4, 12, _, _, _}}};
    Outc3_2 = {{{1, 3, 5, 12, _}, {4, 8, _, _, _}, {7, 13, _, _, _}, {2, 14, _, _, _}, {11, 9, 0, _, _}}};
}

void StudentManager::Start() {
    const engine::Ref<engine::GameObject> order[] = {Teacher_Kokugo,     Teacher_Rika,         Teacher_Sugaku,
                                                     Teacher_Ongaku,     Teacher_Kateika,      Teacher_PC,
                                                     Teacher_TaiikuMan1, Teacher_TaiikuWoMan1, Teacher_Kyoto};
    // Bounded by both lengths: a smaller teacherMax cuts the list short, and a larger one leaves
    // empty slots at the end, which SetAISkip passes over.
    for (size_t i = 0; i < Teachers.size() && i < std::size(order); ++i) Teachers[i] = order[i];

    const SettingManager* settings = SettingManager::Instance();
    const bool memorySave = settings && settings->MemorySave;
    DebugLog(std::string("MemorySave=") + (memorySave ? "True" : "False"));
    // Must come before the first SetAI call, because each class coroutine works on its own copy of
    // the list; seats emptied here are then already empty in the copies.
    if (memorySave) DestroyStudent();

    auto lowMemory = [] {
        const SystemManager* world = SystemManager::Instance();
        return world && world->isLowMemory;
    };
    if (!lowMemory()) SetAI1_1();
    // Classes follow at 1.5 second steps so that their start-up work does not pile up in one
    // frame. The low-memory flag is read while scheduling, so setting it later does not cancel a
    // class that is already waiting.
    static constexpr std::pair<const char*, float> kLater[] = {
        {"SetAI1_2", 1.5f}, {"SetAI2_1", 3.0f}, {"SetAI2_2", 4.5f}, {"SetAI3_1", 6.0f}, {"SetAI3_2", 7.5f}};
    for (const auto& [method, delay] : kLater)
        if (!lowMemory()) Invoke(method, delay);
    if (const SystemManager* world = SystemManager::Instance()) MaxCnt = world->MaxCharacter;
}

// ---- Lookups -----------------------------------------------------------------------------------

int32_t StudentManager::GetClassroomFromID(int32_t id) {
    if (id < kFirstStudentId || id > kLastStudentId) return kNone;
    return kClassNumbers[(id - 1) / kSeats];
}

std::string StudentManager::GetClassroomStringFromClassNum(int32_t num) {
    switch (num) {
        case 11:
            return "1-1";
        case 12:
            return "1-2";
        case 21:
            return "2-1";
        case 22:
            return "2-2";
        case 31:
            return "3-1";
        case 32:
            return "3-2";
        default:
            return {};
    }
}

StudentManager::ObjectList* StudentManager::ClassList(int32_t classNum) {
    // The switch lives in the const overload alone. as_const selects it, as a plain call would
    // recurse into this function, and casting const away is allowed because this object is not
    // const here.
    return const_cast<ObjectList*>(std::as_const(*this).ClassList(classNum));
}

const StudentManager::ObjectList* StudentManager::ClassList(int32_t classNum) const {
    switch (classNum) {
        case 11:
            return &Students1_1;
        case 12:
            return &Students1_2;
        case 21:
            return &Students2_1;
        case 22:
            return &Students2_2;
        case 31:
            return &Students3_1;
        case 32:
            return &Students3_2;
        default:
            return nullptr;
    }
}

const StudentManager::SetList* StudentManager::ClassSets(int32_t classNum) const {
    switch (classNum) {
        case 11:
            return &AISet1_1;
        case 12:
            return &AISet1_2;
        case 21:
            return &AISet2_1;
        case 22:
            return &AISet2_2;
        case 31:
            return &AISet3_1;
        case 32:
            return &AISet3_2;
        default:
            return nullptr;
    }
}

const StudentManager::OutTable* StudentManager::CrowdTable(int32_t classNum) const {
    switch (classNum) {
        case 11:
            return &Outc1_1;
        case 12:
            return &Outc1_2;
        case 21:
            return &Outc2_1;
        case 22:
            return &Outc2_2;
        case 31:
            return &Outc3_1;
        case 32:
            return &Outc3_2;
        default:
            return nullptr;
    }
}

// The ranges must be checked before the number is built: grade 1 with class 11 would give 1 * 10 +
// 11 = 21 and return the list of class 2-1.
StudentManager::ObjectList* StudentManager::GetStudentsObj(int32_t grade, int32_t cls) {
    if (grade < 1 || grade > 3 || cls < 1 || cls > 2) return nullptr;
    return ClassList(grade * 10 + cls);
}

// Day sets are indexed by weekday. A class without a list, a weekday outside the list and an empty
// slot all end in the same logged error and null, so callers only test the pointer and need not
// log again.
CharacterAI_Set* StudentManager::TodaySet(int32_t classNum) {
    const SetList* sets = ClassSets(classNum);
    const int week = WeekNow();
    if (!sets || week < 0 || static_cast<size_t>(week) >= sets->size() || !(*sets)[static_cast<size_t>(week)]) {
        DebugLogError("No day set of class " + GetClassroomStringFromClassNum(classNum) + " for weekday " +
                      std::to_string(week));
        return nullptr;
    }
    return (*sets)[static_cast<size_t>(week)].get();
}

StudentManager::NextMoveList StudentManager::GetAI_School(int32_t id) {
    const int32_t classNum = GetClassroomFromID(id);
    // Someone who is not a student gets an empty list quietly; only a student whose day set is
    // missing causes an error in the log.
    if (classNum == kNone) return {};
    CharacterAI_Set* day = TodaySet(classNum);
    return day ? day->GetNextMove() : NextMoveList{};
}

StudentManager::NextMoveList StudentManager::GetAI_Club(CharacterStatus::Club club) {
    using Club = CharacterStatus::Club;
    // The way home is the choice for any club without a case below. A club that has a case but no
    // set assigned does not fall back to it: the pointer is overwritten with null, and the result
    // is an error and an empty list.
    CharacterAI_Set* set = AISet_AfterSchool_GotoHome.get();
    switch (club) {
        case Club::BaseBall:
            set = AISet_Club_BaseBall.get();
            break;
        case Club::Rikujo:
            set = AISet_Club_Rikujo.get();
            break;
        case Club::Basket:
            set = AISet_Club_Baske.get();
            break;
        case Club::Swim:
            set = AISet_Club_Swim.get();
            break;
        case Club::Ride:
            set = AISet_Club_Ride.get();
            break;
        case Club::Book:
            set = AISet_Club_Book.get();
            break;
        case Club::StudentCouncil:
            set = AISet_Club_StudentCouncil.get();
            break;
        default:
            break;
    }
    if (!set) {
        DebugLogError("No after-school set for club " + std::to_string(static_cast<int>(club)));
        return {};
    }
    return set->GetNextMove();
}

// ---- The staggered start -----------------------------------------------------------------------

void StudentManager::StartClass(int32_t classNum) {
    ObjectList* students = ClassList(classNum);
    CharacterAI_Set* day = TodaySet(classNum);
    if (!students || !day) return;
    SetAI(*students, engine::Ref<CharacterAI_Set>(day));
}

void StudentManager::SetAI1_1() {
    StartClass(11);
}
void StudentManager::SetAI1_2() {
    // NowClass is set before the coroutine starts, because RestartTime reads it for students who
    // are woken from then on.
    NowClass = 12;
    StartClass(12);
}
void StudentManager::SetAI2_1() {
    NowClass = 21;
    StartClass(21);
}
void StudentManager::SetAI2_2() {
    NowClass = 22;
    StartClass(22);
}
void StudentManager::SetAI3_1() {
    NowClass = 31;
    StartClass(31);
}
void StudentManager::SetAI3_2() {
    NowClass = 32;
    StartClass(32);
}

void StudentManager::SetAI(const ObjectList& students, engine::Ref<CharacterAI_Set> set) {
    StartCoroutine(SetAICor(students, std::move(set)));
}

// The reference is always to a component on the student itself; one is added on first use, so
// callers can write a timetable without a null check.
CharacterAI_Time& StudentManager::TimetableOf(engine::GameObject& student) {
    if (CharacterAI_Time* time = student.GetComponent<CharacterAI_Time>()) return *time;
    return *student.AddComponent<CharacterAI_Time>();
}

// Builds "walk, then school day" in the student's timetable. False means the timetable was not
// touched and the caller has to store the day set alone; that happens without a walk set, on a
// park day, or when a first block is missing.
bool StudentManager::PutWalkInFront(engine::GameObject& student, CharacterAI_Time& time, CharacterAI_Set& day,
                                    bool restart) {
    const GotoSchoolAIset* walkSet = student.GetComponent<GotoSchoolAIset>();
    CharacterAI_Set* walk = walkSet ? walkSet->GotoSchoolAI.get() : nullptr;
    if (!walk || IsParkDay(day)) return false;
    const auto walkBegin = walk->GetBeginTime(0);
    const auto dayBegin = day.GetBeginTime(0);
    const auto dayEnd = day.GetEndTime(0);
    if (!walkBegin || !dayBegin || !dayEnd) {
        DebugLogError("The walk to school or the day set of " + student.name() + " has no first block");
        return false;
    }
    // The order matters: the walk replaces the old timetable first, so the count below covers walk
    // entries only and "last" is the final one. Adding the day earlier would make the new times
    // land on a lesson.
    time.SetNextMove(walk->GetNextMove());
    const int32_t last = time.GetNextMoveCnt() - 1;
    if (restart) {
        // A woken student's final walk entry runs from the restart time to the day's first block.
        // With NowClass 32 and a day beginning at 8:00, that is 6:00 to 8:00. An empty walk gives
        // last = -1 and is left alone.
        if (last >= 0) time.SetTimeNextMove(last, RestartTime(NowClass), *dayBegin);
    } else {
        // On the first start the walk's begin also becomes the time this student gets up, which
        // the wake-up queue compares with the clock. A restart leaves that value as it is.
        if (CharacterAI* ai = student.GetComponent<CharacterAI>()) ai->WakeupTime = walkBegin->Getfloat();
        if (last >= 0) time.SetTimeNextMove(last, *walkBegin, *dayEnd);
    }
    time.SetAddNextMove(day.GetNextMove());
    return true;
}

// List and set are taken by value because the coroutine outlives the call that started it;
// references could dangle across the waits.
engine::Routine StudentManager::SetAICor(ObjectList students, engine::Ref<CharacterAI_Set> set) {
    int32_t classNum = kNone;
    // The class is derived from the last occupied seat instead of being passed in. If that
    // student's id is not a student id, the whole list is refused.
    for (auto it = students.rbegin(); it != students.rend(); ++it) {
        if (!*it) continue;
        classNum = GetClassroomFromID(IdOf(**it));
        break;
    }
    if (classNum == kNone) {
        DebugLogError("A class list without a student of the six classes");
        co_return;
    }
    int handled = 0;
    for (size_t seat = 0; seat < students.size(); ++seat) {
        // Both references are read anew for each seat, since either object may have been destroyed
        // during the preceding wait.
        engine::GameObject* student = students[seat].get();
        CharacterAI_Set* day = set.get();
        if (!student || !day) continue;
        // The played body sits in its class too, but the player moves it, not a timetable.
        if (student->CompareTag("Player")) {
            if (++handled > Max) co_return;
            co_await engine::WaitForSeconds{kPlacedWait};
            continue;
        }
        CharacterAI_Time& time = TimetableOf(*student);
        if (!PutWalkInFront(*student, time, *day, false)) time.SetNextMove(day->GetNextMove());
        if (CanvasInfoManager* info = CanvasInfoManager::Instance()) info->MessageProcessingShow(true);
        // The timetable is stored before this test. With Max at 2, the third student still gets a
        // timetable but is not switched on, and the coroutine ends there. Empty seats do not
        // count, the played body does.
        if (++handled > Max) co_return;
        // Hidden students keep the timetable they just received, so raising the crowd level later
        // only has to switch them on. The level is read per seat, so a change made during the
        // start applies to the seats still to come.
        if (!ShouldVisibleStudent(static_cast<int32_t>(seat), classNum, NumberOfStudents)) {
            co_await engine::WaitForSeconds{kHiddenWait};
            continue;
        }
        student->SetActive(true);
        // NowState is set to -1, one before index 0, ahead of the call to Next.
        time.NowState = -1;
        time.Next(true);
        const engine::Ref<CharacterAI> ai(student->GetComponent<CharacterAI>());
        // Remembered before the wait and written back after it; a student without a CharacterAI
        // skips both.
        const float wakeup = ai ? ai->WakeupTime : 0;
        co_await engine::WaitForSeconds{kPlacedWait};
        // A body switched on here runs its own start-up meanwhile, which draws a wake-up time of its
        // own; the walk's begin stays the time the student gets up.
        if (CharacterAI* woken = ai.get()) woken->WakeupTime = wakeup;
    }
}

// Unlike the staggered start, this runs at once and for one student, with the set of the weekday
// on which the student wakes. It ignores the crowd level and switches the body on.
void StudentManager::ReStartAI_School(engine::GameObject& student) {
    const CharacterStatus* status = student.GetComponent<CharacterStatus>();
    const int32_t room = status ? status->ClassRoom : 32;
    // A missing status or a room that is none of the six classes, such as 0, is treated as class
    // 3-2, so the student still gets a timetable.
    const bool known = std::find(std::begin(kClassNumbers), std::end(kClassNumbers), room) != std::end(kClassNumbers);
    CharacterAI_Set* day = TodaySet(known ? room : 32);
    if (!day) return;
    CharacterAI_Time& time = TimetableOf(student);
    if (!PutWalkInFront(student, time, *day, true)) time.SetNextMove(day->GetNextMove());
    student.SetActive(true);
    time.Next(true);
}

// ---- The wake-up queue -------------------------------------------------------------------------

void StudentManager::AddWakeUpObj(CharacterAI& ai) {
    // Bodies without a respawner never enter the queue, because waking a dead one depends on it.
    if (!ai.GetComponent<PlayerRig::CharacterRespawner>()) return;
    // If today's wake-up time has already passed, the wake-up moves to tomorrow. With WakeupTime
    // 7, falling asleep on day 3 at 22 gives day 4, while falling asleep on day 3 at 2 gives day
    // 3.
    ai.WakeupDay = DayNow() + (ClockNow() >= ai.WakeupTime ? 1 : 0);
    WakeUp.emplace_back(&ai);
}

void StudentManager::Update() {
    StepWakeUp(engine::Time::deltaTime());
}

// Moves to the next entry, wrapping to 0 at the end. Callers erase first, so the size compared
// here is the new one; for a queue that has just become empty, count ends at 0.
void StudentManager::AdvanceQueue(float wait) {
    ++count;
    if (count >= static_cast<int32_t>(WakeUp.size())) count = 0;
    WakeupLoopWait = wait;
}

// Looks at one entry per call at most, which spreads the cost of waking many characters over
// several frames.
void StudentManager::StepWakeUp(float dt) {
    if (WakeUp.empty()) return;
    if (WakeupLoopWait > 0) {
        WakeupLoopWait -= dt;
        if (WakeupLoopWait > 0) return;
        // Time beyond the wait is dropped, so a long frame does not lead to several entries being
        // handled at once.
        WakeupLoopWait = 0;
    }
    // The index is kept between calls while the queue can change in the meantime, so it is checked
    // again before use.
    if (count < 0 || count >= static_cast<int32_t>(WakeUp.size())) count = 0;
    const auto index = static_cast<size_t>(count);
    CharacterAI* ai = WakeUp[index].get();
    // A character destroyed while it slept is dropped before anything of it is read.
    if (!ai) {
        WakeUp.erase(WakeUp.begin() + static_cast<std::ptrdiff_t>(index));
        // No wait after a dead entry: the next one is looked at in the following call.
        AdvanceQueue(0);
        return;
    }
    // Not due yet. The entry stays in the queue and its turn comes again after a full round.
    if (DayNow() < ai->WakeupDay || ClockNow() < ai->WakeupTime) {
        AdvanceQueue(kWakeUpWait);
        return;
    }
    WakeUpEntry(*ai);
    // Removing by index still hits this entry if waking it appended to the queue, which could have
    // invalidated an iterator.
    WakeUp.erase(WakeUp.begin() + static_cast<std::ptrdiff_t>(index));
    AdvanceQueue(kWakeUpWait);
}

// Brings a sleeper back at WakeupPos. A living body, or one without Health, is only moved and
// switched on; a dead one is respawned and has its parts enabled again. Abilities, chat and AI are
// then reset before a timetable is started, so nothing from the previous day carries over.
void StudentManager::WakeUpEntry(CharacterAI& ai) {
    engine::GameObject& body = ai.gameObject();
    const auto* health = body.GetComponent<PlayerRig::Health>();
    auto* controller = body.GetComponent<PlayerRig::RigidbodyCharacterController>();
    if (!health || health->IsAlive()) {
        // Moved while still switched off, so the body does not appear at its old place first.
        body.transform().setLocalPosition(ai.WakeupPos);
        body.SetActive(true);
    } else {
        // The respawn comes before the AI, controller, mesh and root are switched on, so they
        // start at the new place.
        if (auto* respawner = body.GetComponent<PlayerRig::CharacterRespawner>())
            respawner->SpawnLocal(ai.WakeupPos, engine::Quat{});
        ai.setEnabled(true);
        if (controller) controller->setEnabled(true);
        engine::GameObject* mesh = ai.Mesh.get();
        auto* skin = mesh ? mesh->GetComponentInChildren<engine::SkinnedMeshRenderer>(true) : nullptr;
        // Off-screen updating is on only while the parts are being activated; left on, it would
        // cost skinning work for a body nobody sees.
        if (skin) skin->updateWhenOffscreen = true;
        if (mesh) mesh->SetActive(true);
        if (engine::GameObject* root = ai.Root.get()) root->SetActive(true);
        body.SetActive(true);
        if (skin) skin->updateWhenOffscreen = false;
    }
    if (controller) controller->TryStopAllAbilities();
    if (auto* chat = body.GetComponent<ChatEvent>()) chat->Reset();
    ai.ResetAI();
    const int32_t id = IdOf(body);
    CharacterAI_Time* time = body.GetComponent<CharacterAI_Time>();
    // Students get a new timetable for the current weekday. Everyone else keeps the one they have
    // and only has its state reset.
    if (id >= kFirstStudentId && id <= kLastStudentId) {
        if (time) time->ResetState();
        ReStartAI_School(body);
        return;
    }
    if (time) time->ResetState();
}

// ---- The crowd level ---------------------------------------------------------------------------

bool StudentManager::ShouldVisibleStudent(int32_t i, int32_t classNum, HowMany level) const {
    const ObjectList* list = ClassList(classNum);
    const OutTable* table = CrowdTable(classNum);
    if (!list || !table) return true;
    if (i < 0 || static_cast<size_t>(i) >= list->size() || !(*list)[static_cast<size_t>(i)]) return false;
    // Clamped so that a level outside the enum cannot read past the table.
    const int last = std::clamp(static_cast<int>(level), 0, kLevelCount - 1);
    for (int row = 0; row <= last; ++row)
        for (int32_t cell : (*table)[static_cast<size_t>(row)])
            if (cell == i) return false;
    return true;
}

// With Run false this only counts. The result is what the tables allow at this level, not how many
// are active: sleepers and playable bodies are counted by their seat like the others.
int32_t StudentManager::SetNumberOfStudents(HowMany level, bool Run) {
    int32_t shown = 0;
    for (int32_t classNum : kClassNumbers) {
        // Dereferenced without a test, which holds as long as each number in kClassNumbers has a
        // case in ClassList.
        ObjectList& list = *ClassList(classNum);
        for (size_t seat = 0; seat < list.size(); ++seat) {
            engine::GameObject* student = list[seat].get();
            if (!student) continue;
            const bool show = ShouldVisibleStudent(static_cast<int32_t>(seat), classNum, level);
            if (show) ++shown;
            // Students already in the wanted state are skipped, so repeated calls do not trigger
            // activation again.
            if (!Run || show == student->activeSelf() || IsPlayableBody(*student)) continue;
            if (!show) {
                student->SetActive(false);
                continue;
            }
            const CharacterAI* ai = student->GetComponent<CharacterAI>();
            // A sleeper stays off even if the level allows it; the wake-up queue switches it on
            // when its time comes.
            if (!ai || !ai->isSleepDiss) student->SetActive(true);
        }
    }
    return shown;
}

// Counts without changing anyone, then writes for example "(80)", or "Max(80)" when the mark is
// asked for and the level is Max.
void StudentManager::ShowCountText(bool maxMark) {
    const int32_t shown = SetNumberOfStudents(NumberOfStudents, false);
    engine::Text* text = textNumberOfStudents.get();
    if (!text) return;
    // The std::string around the bracket is needed: the other operand is a plain character
    // pointer, and two of those cannot be added.
    text->text =
        (maxMark && NumberOfStudents == HowMany::Max ? "Max" : "") + std::string("(") + std::to_string(shown) + ")";
}

void StudentManager::StudentsMinus() {
    // Fewer students means a higher level number: Normal (2) becomes Few (3). At the last level
    // the value stays, and the students are merely refreshed.
    const int level = std::min(static_cast<int>(NumberOfStudents) + 1, kLevelCount - 1);
    NumberOfStudents = static_cast<HowMany>(level);
    SetNumberOfStudents(NumberOfStudents, true);
    ShowCountText(false);
}

void StudentManager::StudentsPlus() {
    // The opposite direction, stopping at 0, which is Max.
    const int level = std::max(static_cast<int>(NumberOfStudents) - 1, 0);
    NumberOfStudents = static_cast<HowMany>(level);
    SetNumberOfStudents(NumberOfStudents, true);
    ShowCountText(true);
}

void StudentManager::RefreshNumberOfStudents() {
    ShowCountText(true);
}

// Counts the bodies that are switched on at this moment, so sleepers are left out, unlike in
// ShowCountText. It overwrites the same text field.
int32_t StudentManager::HowManyStudent() {
    int32_t active = 0;
    for (int32_t classNum : kClassNumbers)
        for (const auto& s : *ClassList(classNum))
            if (s && s->activeSelf()) ++active;
    if (engine::Text* text = textNumberOfStudents.get()) text->text = "(" + std::to_string(active) + ")";
    return active;
}

// Turns the view off for students and teachers that are not being rendered; it never turns one on.
// Objects lacking either the probe or the AI are left alone.
void StudentManager::SetAISkip() {
    auto skip = [](engine::GameObject* go) {
        if (!go) return;
        // The argument includes inactive children, so a probe on a switched-off part is found too.
        const IsRendered* probe = go->GetComponentInChildren<IsRendered>(true);
        CharacterAI* ai = go->GetComponent<CharacterAI>();
        if (probe && ai && !probe->_isRendered) ai->CharaView(false);
    };
    for (int32_t classNum : kClassNumbers)
        for (const auto& s : *ClassList(classNum)) skip(s.get());
    for (const auto& t : Teachers) skip(t.get());
}

// Returns the save game's answer even when there is no clerk object to switch. Without a save
// manager the shop counts as closed.
bool StudentManager::WeaponShopCheck() {
    const SaveGameManager* save = SaveGameManager::Instance();
    const bool open = save && save->CheckWeaponShop();
    engine::GameObject* clerk = Clerks.size() > kWeaponShopClerk ? Clerks[kWeaponShopClerk].get() : nullptr;
    if (clerk) clerk->SetActive(open);
    return open;
}

// Reads the clerk's current state rather than the save game, so it reflects the last
// WeaponShopCheck or any other switch of that object.
bool StudentManager::isVisibleWeaponShop() const {
    const engine::GameObject* clerk = Clerks.size() > kWeaponShopClerk ? Clerks[kWeaponShopClerk].get() : nullptr;
    return clerk && clerk->activeSelf();
}

// Goes through the rows of all levels, regardless of the chosen one, so the removed students
// cannot be brought back by StudentsPlus.
void StudentManager::DestroyStudent() {
    for (int row = 0; row < kLevelCount; ++row) {
        for (int32_t classNum : kClassNumbers) {
            ObjectList& list = *ClassList(classNum);
            for (int32_t cell : (*CrowdTable(classNum))[static_cast<size_t>(row)]) {
                if (cell == kNone) break;
                if (static_cast<size_t>(cell) >= list.size()) continue;
                engine::GameObject* student = list[static_cast<size_t>(cell)].get();
                if (!student || IsPlayableBody(*student)) continue;
                engine::Engine::Get().Destroy(student);
                // The slot is emptied but not erased: the tables name seats by position, and
                // erasing seat 4 would turn seat 5 into seat 4. ShouldVisibleStudent reports the
                // empty seat as hidden.
                list[static_cast<size_t>(cell)] = {};
                DebugLog("Destroy:" + GetClassroomStringFromClassNum(classNum) + ":" + std::to_string(cell));
            }
        }
    }
}

// ---- Whereabouts -------------------------------------------------------------------------------

void StudentManager::ClassifyStudent(const engine::GameObject& student, Whereabouts& w) const {
    const CharacterAI* ai = student.GetComponent<CharacterAI>();
    if (!student.activeSelf()) {
        // Sleepers count as at home although their body is switched off, so atHome can be larger
        // than active.
        if (ai && ai->isSleepDiss) ++w.atHome;
        return;
    }
    ++w.active;
    if (!ai) {
        ++w.other;
        return;
    }
    // By where the student stands against its entry: a lesson title with the body at the gate is not
    // a student in class.
    const EntryPlacement::Judgement j = EntryPlacement::Judge(*ai);
    if (j.atGoal) ++w.placed;
    // Walking is tested before the kind of entry, so a student heading for a lesson is on the way
    // and not yet in class. "placed" is a separate tally and can overlap with any group.
    if (j.walking) {
        ++w.onTheWay;
        return;
    }
    if (!j.atGoal || !j.goal) {
        ++w.other;
        return;
    }
    switch (j.kind) {
        case EntryPlacement::Kind::Lesson:
            ++w.inClass;
            break;
        case EntryPlacement::Kind::Lunch:
            ++w.atLunch;
            break;
        case EntryPlacement::Kind::Club:
            ++w.inClub;
            break;
        case EntryPlacement::Kind::Home:
            ++w.atHome;
            break;
        default:
            ++w.other;
            break;
    }
}

// Playable bodies are left out because the player decides where they are, not a timetable.
StudentManager::Whereabouts StudentManager::CountWhereabouts() const {
    Whereabouts w;
    for (int32_t classNum : kClassNumbers)
        for (const auto& s : *ClassList(classNum))
            if (const engine::GameObject* go = s.get(); go && !IsPlayableBody(*go)) ClassifyStudent(*go, w);
    return w;
}

// One line for a status display, beginning with a separator so it can be appended to other text.
// The last pair reads placed/active: "70/80" means 70 of 80 active students are at their goal.
// Without a manager the text is empty.
std::string StudentManager::StatusText() {
    const StudentManager* roster = Instance();
    if (!roster) return {};
    const Whereabouts w = roster->CountWhereabouts();
    return " | students: class " + std::to_string(w.inClass) + ", lunch " + std::to_string(w.atLunch) + ", clubs " +
           std::to_string(w.inClub) + ", on the way " + std::to_string(w.onTheWay) + ", home " +
           std::to_string(w.atHome) + ", elsewhere " + std::to_string(w.other) + ", placed " +
           std::to_string(w.placed) + "/" + std::to_string(w.active);
}

void StudentManager::DebugLog(std::string message) {
    // The message goes in as an argument, not as the format, so braces in an object's name are
    // printed as they are.
    engine::LogInfo("{}", message);
}

void StudentManager::DebugLogError(std::string message) {
    engine::LogError("{}", message);
}

}  // namespace game
