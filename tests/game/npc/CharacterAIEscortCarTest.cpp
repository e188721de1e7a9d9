// An escort getting into the car its character drives: only from within a squared distance of 20,
// only while the character drives and only onto a free passenger's seat; a fall it hangs in ends there.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "CharacterAITestFixture.h"
#include "game/character/SitObject.h"
#include "game/character/rig/Abilities/DriveRolvaneVehicle.h"
#include "game/character/rig/Abilities/Fall.h"
#include "game/character/rig/Abilities/Sit.h"
#include "game/character/rig/RigidbodyCharacterController.h"
#include "game/conversation/ChatEvent.h"
#include "game/vehicles/CarAttack.h"
#include "game/vehicles/CarSitPoint.h"
#include "game/vehicles/VehicleController.h"

namespace aitest {
namespace {

using game::PlayerRig::Abilities::DriveRolvaneVehicle;
using game::PlayerRig::Abilities::Sit;

class EscortCarTest : public AIFixture {
protected:
    EscortCarTest() {
        engine::GameObject* car = engine_.CreateGameObject("Car");
        car->transform().setPosition(kOpenGround);
        vehicle = car->AddComponent<game::VehicleController>();
        attack = car->AddComponent<game::CarAttack>();
        // The passenger's seat object as the cars carry it: place 0 is the driver's, place 1 the passenger's.
        engine::GameObject* seatObj = engine_.CreateGameObject("SitPosL");
        seatObj->transform().SetParent(&car->transform(), false);
        engine::GameObject* passenger = engine_.CreateGameObject("Passenger");
        passenger->transform().SetParent(&seatObj->transform(), false);
        passengerSeat = seatObj->AddComponent<game::SitObject>();
        passengerSeat->SitPosition = &seatObj->transform();
        passengerSeat->SitPoints = {&car->transform(), &passenger->transform()};
        passengerSeat->HowManyChair = 2;
        passengerSeat->MoveInstant = true;
        passengerSeat->DrivePassengerSeatPose = true;
        car->AddComponent<game::CarSitPoint>()->m_SitPosL = &seatObj->transform();

        player = Body(8, kOpenGround);
        drive = player->gameObject().GetComponent<DriveRolvaneVehicle>();
        drive->m_VehicleController = vehicle;
    }

    // A body with the rig's sit and drive abilities, its controller and speech.
    CharacterAI* Body(int id, const Vec3& at) {
        CharacterAI* ai = Npc(id, at);
        engine::GameObject& go = ai->gameObject();
        go.AddComponent<game::PlayerRig::Abilities::Fall>();  // first in the list, as on the bodies
        go.AddComponent<Sit>();
        go.AddComponent<DriveRolvaneVehicle>();
        go.AddComponent<game::PlayerRig::RigidbodyCharacterController>();
        ai->m_chatEvent = go.AddComponent<game::ChatEvent>();
        ai->m_RigidbodyCC = go.GetComponent<game::PlayerRig::RigidbodyCharacterController>();
        ai->m_Sit = go.GetComponent<Sit>();
        return ai;
    }

    game::VehicleController* vehicle = nullptr;
    game::CarAttack* attack = nullptr;
    game::SitObject* passengerSeat = nullptr;
    CharacterAI* player = nullptr;
    DriveRolvaneVehicle* drive = nullptr;
};

struct CarCase {
    const char* what;
    float sqr;  // the escort's squared distance from the driver
    bool driving;
    bool seatTaken;
    bool falling;  // held in a fall, as an escort out of the camera's view can be
    bool boards;
};

TEST_F(EscortCarTest, GetsInOnlyNearerThanTwentyWhileTheCharacterDrivesAndTheSeatIsFree) {
    const CarCase cases[] = {
        {"at 19.9", 19.9f, true, false, false, true},
        {"at exactly 20", 20, true, false, false, false},
        {"far away", 400, true, false, false, false},
        {"the character no longer drives", 4, false, false, false, false},
        {"the passenger's seat is taken", 4, true, true, false, false},
        {"falling", 4, true, false, true, true},
    };
    int n = 0;
    for (const CarCase& c : cases) {
        SCOPED_TRACE(c.what);
        drive->m_Active = c.driving;
        const uint8_t taken = c.seatTaken ? 1 : 0;
        passengerSeat->Sitting = {1, taken};
        passengerSeat->SittingON = {1, taken};
        attack->Passenger_ChatEvent = nullptr;
        // Along x by 4 (16) and the rest along z, so 20 is met exactly.
        const Vec3 offset = c.sqr < 16 ? Vec3(0, 0, std::sqrt(c.sqr)) : Vec3(4, 0, std::sqrt(c.sqr - 16));
        CharacterAI* escort = Body(20 + n++, kOpenGround + offset);
        escort->DefendStart(&player->gameObject());
        escort->isDefendCharaDrive = true;
        auto* fall = escort->gameObject().GetComponent<game::PlayerRig::Abilities::Fall>();
        fall->m_Active = c.falling;
        escort->Defend();
        const auto* sit = escort->gameObject().GetComponent<Sit>();
        EXPECT_EQ(sit->m_Active, c.boards);
        EXPECT_EQ(escort->isDefendCharaDrive, !c.boards);
        EXPECT_EQ(attack->Passenger_ChatEvent.get(), c.boards ? escort->m_chatEvent.get() : nullptr);
        if (c.boards) {
            EXPECT_EQ(sit->m_SitObject.get(), passengerSeat);
            EXPECT_EQ(passengerSeat->Sitting[1], 1) << "the passenger's place is the escort's";
            EXPECT_FALSE(fall->m_Active);
            escort->gameObject().GetComponent<Sit>()->StopAbility();
        }
    }
}

}  // namespace
}  // namespace aitest
