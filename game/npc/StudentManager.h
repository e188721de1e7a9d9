#pragma once
// The school roster: the six classes by seat, the teachers, shop staff, police and other characters,
// the schedule sets of every class by weekday, of the clubs and of the way home, the crowd level
// (how many students are shown) and the wake-up queue of characters sent away for the night or
// knocked out.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "game/character/CharacterStatus.h"
#include "game/npc/CharacterAI.h"
#include "game/npc/CharacterAI_Set.h"
#include "game/npc/CharacterAI_Time.h"

namespace game {

class StudentManager : public engine::Component {
    KV_COMPONENT(StudentManager, engine::Component)
public:
    // The crowd level: a higher value shows fewer students.
    enum class HowMany : int32_t { Max, Many, Normal, Few, VeryLittle };
    static constexpr int kLevelCount = 5;
    static bool IsLevel(HowMany level);

    static constexpr int kClassCount = 6;
    static constexpr int kSeats = 16;
    static constexpr int kOutCells = 5;
    static constexpr int kClassNumbers[kClassCount] = {11, 12, 21, 22, 31, 32};

    using ObjectList = std::vector<engine::Ref<engine::GameObject>>;
    using SetList = std::vector<engine::Ref<CharacterAI_Set>>;
    using NextMoveList = CharacterAI_Time::NextMoveList;
    using OutTable = std::array<std::array<int32_t, kOutCells>, kLevelCount>;

    // Where the students are, by the timetable entry they run (for status lines and the day check).
    struct Whereabouts {
        int inClass = 0;
        int atLunch = 0;
        int inClub = 0;
        int onTheWay = 0;
        int atHome = 0;
        int other = 0;
        int placed = 0;  // active students standing where their entry says
        int active = 0;
    };

    static void Reflect(engine::Reflector<StudentManager>& r);
    static StudentManager* Instance() { return instance.get(); }

    void Awake() override;
    void Start() override;
    void Update() override;

    // 1-16 -> 11, 17-32 -> 12, ... 81-96 -> 32; -1 for any other ID.
    static int32_t GetClassroomFromID(int32_t id);
    // "1-1" ... "3-2"; empty for any other number.
    static std::string GetClassroomStringFromClassNum(int32_t num);
    // The student list of grade 1-3, class 1-2; null for other arguments.
    ObjectList* GetStudentsObj(int32_t grade, int32_t cls);
    // Today's day set of the student's class, flattened; empty for IDs outside 1-96.
    NextMoveList GetAI_School(int32_t id);
    // The club's after-school set flattened; clubs without a set of their own go home.
    NextMoveList GetAI_Club(CharacterStatus::Club club);

    void SetAI1_1();
    void SetAI1_2();
    void SetAI2_1();
    void SetAI2_2();
    void SetAI3_1();
    void SetAI3_2();
    void SetAI(const ObjectList& students, engine::Ref<CharacterAI_Set> set);
    engine::Routine SetAICor(ObjectList students, engine::Ref<CharacterAI_Set> set);
    // Rebuilds the student's day (walk to school first) and restarts it where the clock says.
    void ReStartAI_School(engine::GameObject& student);
    void AddWakeUpObj(CharacterAI& ai);

    void StudentsMinus();
    void StudentsPlus();
    void RefreshNumberOfStudents();
    // Applies (Run) or only counts a crowd level; the number of seats the tables show.
    int32_t SetNumberOfStudents(HowMany level, bool Run);
    bool ShouldVisibleStudent(int32_t i, int32_t classNum, HowMany level) const;
    int32_t HowManyStudent();
    void SetAISkip();
    bool isVisibleWeaponShop() const;
    // Shows the weapon-shop clerk (Clerks[4]) when a playable body owns a firearm, else hides it.
    bool WeaponShopCheck();
    // Memory-saving mode: the students the crowd tables list are removed for good.
    void DestroyStudent();
    Whereabouts CountWhereabouts() const;
    // The status line's segment: where the students are, or nothing without a roster.
    static std::string StatusText();
    void DebugLog(std::string message);
    void DebugLogError(std::string message);

    // Queue and start state.
    int32_t count = 0;
    int32_t MaxCnt = 150;
    int32_t NowClass = 11;
    // Authored.
    ObjectList Students1_1, Students1_2, Students2_1, Students2_2, Students3_1, Students3_2;
    SetList AISet1_1, AISet1_2, AISet2_1, AISet2_2, AISet3_1, AISet3_2;
    SetList AISet_GotoSchool = SetList(150);
    ObjectList Student1_1Cloth, Student1_2Cloth, Student2_1Cloth, Student2_2Cloth, Student3_1Cloth, Student3_2Cloth;
    SetList AISet_Lunch;
    engine::Ref<CharacterAI_Set> AISet_AfterSchool_GotoHome, AISet_AfterSchool_GotoConveni, AISet_AfterSchool_GotoCafe;
    engine::Ref<CharacterAI_Set> AISet_Club_BaseBall, AISet_Club_Baske, AISet_Club_Rikujo, AISet_Club_Swim,
        AISet_Club_Ride, AISet_Club_Book, AISet_Club_StudentCouncil;
    SetList AISet_Holiday;
    engine::Ref<engine::GameObject> Teacher_Kokugo, Teacher_Rika, Teacher_Sugaku, Teacher_Ongaku, Teacher_Kateika,
        Teacher_PC, Teacher_TaiikuMan1, Teacher_TaiikuMan2, Teacher_TaiikuWoMan1, Teacher_Kyoto, Teacher_Eigo,
        Teacher_Kokugo2;
    ObjectList Teachers;
    ObjectList Clerks, Polices, MobOthers, EnemysTunnel;
    HowMany NumberOfStudents = HowMany::Many;
    engine::Ref<engine::Text> textNumberOfStudents;
    int32_t teacherMax = 9;
    int32_t Max = 16;
    OutTable Outc1_1{}, Outc1_2{}, Outc2_1{}, Outc2_2{}, Outc3_1{}, Outc3_2{};
    float WakeupLoopWait = 0;
    std::vector<engine::Ref<CharacterAI>> WakeUp;

private:
    void FillCrowdTables();
    ObjectList* ClassList(int32_t classNum);
    const ObjectList* ClassList(int32_t classNum) const;
    const SetList* ClassSets(int32_t classNum) const;
    const OutTable* CrowdTable(int32_t classNum) const;
    // Today's set of a class; null (with a log line) when the week has no set for today.
    CharacterAI_Set* TodaySet(int32_t classNum);
    CharacterAI_Time& TimetableOf(engine::GameObject& student);
    // The walk to school in front of the day set, when the student has one and the day is no park day.
    bool PutWalkInFront(engine::GameObject& student, CharacterAI_Time& time, CharacterAI_Set& day, bool restart);
    void StartClass(int32_t classNum);
    void ShowCountText(bool maxMark);
    void StepWakeUp(float dt);
    void WakeUpEntry(CharacterAI& ai);
    void AdvanceQueue(float wait);
    void ClassifyStudent(const engine::GameObject& student, Whereabouts& w) const;

    static inline engine::Ref<StudentManager> instance;
};

}  // namespace game
