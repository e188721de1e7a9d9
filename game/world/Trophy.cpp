#include "game/world/Trophy.h"

namespace game {

KV_ENUM_VALUES(game::Trophy::ID, {"None", 0}, {"Car230kmh", 17}, {"CarSchoolRoof", 20}, {"Kill_100over", 21},
               {"LikePlus100", 22}, {"LikePlus200", 23}, {"LikePlus300", 24}, {"LikePlus400", 25}, {"LikePlus500", 26},
               {"LikeMinus100", 27}, {"LikeMinus500", 28}, {"LikeMinus1000", 29}, {"FindBijuuMike", 30},
               {"ScrubCollect", 31}, {"Sushiya_Eat", 32}, {"Event_Wedding1", 33}, {"Event_PartyPeople", 34},
               {"Jugyou_PC", 35}, {"Jugyou_Kokugo", 36}, {"Jugyou_Kateika_Ankou", 37}, {"Jugyou_Eigo", 38},
               {"Jugyou_Taiiku_Marathon", 39}, {"Jugyou_Taiiku_Ballet", 40});

void Trophy::Reflect(engine::RecordReflector<Trophy>& r) {
    r.field("tID", &Trophy::tID)
        .field("Clear", &Trophy::Clear)
        .field("Skip", &Trophy::Skip)
        .field("Secret", &Trophy::Secret);
}

}  // namespace game
