#pragma once
// One mission row: identifier, cleared, hidden in the list, title hidden until cleared. The mission
// work completes the identifier table; the name of each identifier is also its title's text key.
#include "engine/core/TypeInfo.h"

namespace game {

struct Trophy {
    enum class ID {
        None = 0,
        Car230kmh = 17,
        CarSchoolRoof = 20,
        Kill_100over,
        LikePlus100,
        LikePlus200,
        LikePlus300,
        LikePlus400,
        LikePlus500,
        LikeMinus100,
        LikeMinus500,
        LikeMinus1000,
        FindBijuuMike,
        ScrubCollect,
        Sushiya_Eat,
        Event_Wedding1,
        Event_PartyPeople,
        Jugyou_PC,
        Jugyou_Kokugo,
        Jugyou_Kateika_Ankou,
        Jugyou_Eigo,
        Jugyou_Taiiku_Marathon,
        Jugyou_Taiiku_Ballet,
    };

    ID tID = ID::None;
    bool Clear = false;
    bool Skip = false;
    bool Secret = false;

    static void Reflect(engine::RecordReflector<Trophy>& r);
};

}  // namespace game
