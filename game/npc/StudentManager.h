#pragma once
// The school roster: the six classes by seat, the teachers, shop staff, police and other characters,
// and the crowd level. Only the lists that the save's load looks characters up in are here so far;
// the roster work completes it.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class StudentManager : public engine::Component {
    KV_COMPONENT(StudentManager, engine::Component)
public:
    // The crowd level: a higher value shows fewer students.
    enum class HowMany : int32_t { Max, Many, Normal, Few, VeryLittle };
    static constexpr int kLevelCount = 5;
    static bool IsLevel(HowMany level);

    using ObjectList = std::vector<engine::Ref<engine::GameObject>>;

    static void Reflect(engine::Reflector<StudentManager>& r);
    static StudentManager* Instance() { return instance.get(); }

    void Awake() override;

    ObjectList Students1_1, Students1_2, Students2_1, Students2_2, Students3_1, Students3_2;
    engine::Ref<engine::GameObject> Teacher_Kokugo, Teacher_Rika, Teacher_Sugaku, Teacher_Ongaku, Teacher_Kateika,
        Teacher_PC, Teacher_TaiikuMan1, Teacher_TaiikuMan2, Teacher_TaiikuWoMan1, Teacher_Kyoto, Teacher_Eigo,
        Teacher_Kokugo2;
    ObjectList Clerks, Polices, MobOthers;
    HowMany NumberOfStudents = HowMany::Many;

private:
    static inline engine::Ref<StudentManager> instance;
};

}  // namespace game
