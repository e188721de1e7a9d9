#pragma once
// One mission row: identifier, cleared, hidden in the list, title hidden until cleared. The name of
// each identifier is also its title's text key. The numbers are stored: never renumber them.
#include "engine/core/TypeInfo.h"

namespace game {

struct Trophy {
    enum class ID {
        None = 0,
        Jugyou_Kateika_Ankou = 1,
        Jugyou_Kokugo = 2,
        Jugyou_PC = 3,
        Jugyou_Taiiku_Marathon = 4,
        Jugyou_Taiiku_Ballet = 5,
        Jugyou_Taiiku_Swim = 6,
        Event_Ga = 7,
        Event_Gaikotu = 8,
        Event_Yakuza = 9,
        Yuenchi_CoffeeCup = 10,
        Yuenchi_FreeFall = 11,
        Yuenchi_Kanransya = 12,
        Yuenchi_JetCoaster = 13,
        Yuenchi_SwanBoat = 14,
        Yuenchi_Teddy = 15,
        Sushiya_Eat = 16,
        Car230kmh = 17,
        SitMySeat = 18,
        Event_Ankou = 19,
        CarSchoolRoof = 20,
        GoumonSankakuMokuba = 21,
        GoumonKousoku = 22,
        GoumonHarituke = 23,
        GoumonDenkiIsu = 24,
        Event_UFO = 25,
        Event_Zou = 26,
        Jugyou_Eigo = 27,
        LikeMinus500 = 28,
        LikeMinus100 = 29,
        LikePlus100 = 30,
        LikePlus200 = 31,
        LikePlus300 = 32,
        LikePlus400 = 33,
        LikePlus500 = 34,
        Event_LostPerson = 35,
        Kill_100over = 36,
        Event_Momogumi = 37,
        LikeMinus1000 = 38,
        Event_TeddyShowClear = 39,
        Event_PartyPeople = 40,
        Event_Wedding1 = 41,
        Suiro = 42,
        JetAoiRun = 43,
        FindBijuuMike = 44,
        ScrubCollect = 45,
        SuiroGaikotu = 46,
    };
    static constexpr int kIdCount = 47;

    ID tID = ID::None;
    bool Clear = false;
    bool Skip = false;
    bool Secret = false;

    static void Reflect(engine::RecordReflector<Trophy>& r);
};

}  // namespace game
