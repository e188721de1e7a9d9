/*
 * Gives the mission identifiers their names and makes a mission row's four fields known to
 * reflection. TrophyManager looks these names up at run time to build the banner's title, so a
 * changed name also changes the text key it asks for.
 */
#include "game/world/Trophy.h"

namespace game {

// One name for each value from 0 to 46, in the enum's order; a new identifier needs its name here
// and a higher kIdCount.
KV_ENUM(game::Trophy::ID, "None", "Jugyou_Kateika_Ankou", "Jugyou_Kokugo", "Jugyou_PC", "Jugyou_Taiiku_Marathon",
        "Jugyou_Taiiku_Ballet", "Jugyou_Taiiku_Swim", "Event_Ga", "Event_Gaikotu", "Event_Yakuza", "Yuenchi_CoffeeCup",
        "Yuenchi_FreeFall", "Yuenchi_Kanransya", "Yuenchi_JetCoaster", "Yuenchi_SwanBoat", "Yuenchi_Teddy",
        "Sushiya_Eat", "Car230kmh", "SitMySeat", "Event_Ankou", "CarSchoolRoof", "GoumonSankakuMokuba", "GoumonKousoku",
        "GoumonHarituke", "GoumonDenkiIsu", "Event_UFO", "Event_Zou", "Jugyou_Eigo", "LikeMinus500", "LikeMinus100",
        "LikePlus100", "LikePlus200", "LikePlus300", "LikePlus400", "LikePlus500", "Event_LostPerson", "Kill_100over",
        "Event_Momogumi", "LikeMinus1000", "Event_TeddyShowClear", "Event_PartyPeople", "Event_Wedding1", "Suiro",
        "JetAoiRun", "FindBijuuMike", "ScrubCollect", "SuiroGaikotu");

void Trophy::Reflect(engine::RecordReflector<Trophy>& r) {
    r.field("tID", &Trophy::tID)
        .field("Clear", &Trophy::Clear)
        .field("Skip", &Trophy::Skip)
        .field("Secret", &Trophy::Secret);
}

}  // namespace game
