#include "game/npc/StudentManager.h"

KV_ENUM(game::StudentManager::HowMany, "Max", "Many", "Normal", "Few", "VeryLittle");

namespace game {

KV_REGISTER_COMPONENT(StudentManager);

void StudentManager::Reflect(engine::Reflector<StudentManager>& r) {
    r.field("Students1_1", &StudentManager::Students1_1)
        .field("Students1_2", &StudentManager::Students1_2)
        .field("Students2_1", &StudentManager::Students2_1)
        .field("Students2_2", &StudentManager::Students2_2)
        .field("Students3_1", &StudentManager::Students3_1)
        .field("Students3_2", &StudentManager::Students3_2)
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
        .field("NumberOfStudents", &StudentManager::NumberOfStudents);
}

bool StudentManager::IsLevel(HowMany level) {
    const int v = static_cast<int>(level);
    return v >= 0 && v < kLevelCount;
}

void StudentManager::Awake() {
    instance = engine::Ref<StudentManager>(this);
}

}  // namespace game
