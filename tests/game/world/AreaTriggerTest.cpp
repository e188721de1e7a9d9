// The room volumes that keep visibility flags, the volumes that switch objects, the far-prop distance
// check, the camera-band culler and the stand-in spot.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "SkyWorldFixture.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/vehicles/VehicleController.h"
#include "game/world/CullingGroupSample.h"
#include "game/world/DistanceCheckUnvisible.h"
#include "game/world/EnterAreaGymNakaKagu.h"
#include "game/world/EnterAreaSchl1F1.h"
#include "game/world/EnterAreaSchl1F2.h"
#include "game/world/EnterAreaSchl1F3.h"
#include "game/world/EnterAreaSchl1F4.h"
#include "game/world/EnterAreaSchl2F1.h"
#include "game/world/EnterAreaSchl2F2.h"
#include "game/world/EnterAreaSchl2F3.h"
#include "game/world/EnterAreaSchl2F4.h"
#include "game/world/EnterAreaSchl3F1.h"
#include "game/world/EnterAreaSchl3F2.h"
#include "game/world/EnterAreaSchl3F3.h"
#include "game/world/EnterAreaSchlGenkanHitColliders.h"
#include "game/world/EnterAreaSchlToire1F.h"
#include "game/world/EnterAreaSchlToire2F.h"
#include "game/world/EnterAreaSchlToire3F.h"
#include "game/world/EnterAreaSchlTyurinUnVisibleHitColliders.h"
#include "game/world/EnterTriggerObjActive.h"
#include "game/world/EnterVisibleTrigger.h"
#include "game/world/EnterVisibleTriggerCar.h"
#include "game/world/EnterVisibleTriggerS.h"
#include "game/world/WarpObjOnVisibleDummy.h"

namespace {

using game::SystemManager;

class AreaTriggerTest : public world_test::SkyWorldFixture {
protected:
    // The log is shared by the whole process, so it is emptied before each test for the counts
    // below to start at zero. The base fixture is built before this body runs, so lines written
    // while it was set up are dropped too.
    AreaTriggerTest() { engine::Log::ClearRecent(); }


    // Counts the entries whose level and whole text both match. The tests compare with an exact
    // number, so a line written twice fails just as a missing one does.
    static int Logged(engine::LogLevel level, const std::string& text) {
        int n = 0;
        for (const engine::LogEntry& e : engine::Log::Recent()) n += e.level == level && e.text == text;
        return n;
    }
    static int Warnings() {
        int n = 0;
        for (const engine::LogEntry& e : engine::Log::Recent()) n += e.level == engine::LogLevel::Warning;
        return n;
    }

    // A component added to an object that is switched on only after its fields are set, as a scene
    // file makes it.
    template <typename T>
    T* Made(const std::string& name, const std::function<void(T&)>& author) {
        // Made inactive so that the component's start-up waits. On an active object it would run
        // inside AddComponent, before author had set the fields it reads, such as a number to be
        // checked or an object to be hidden.
        engine::GameObject* go = Obj(name, false);
        T* c = go->AddComponent<T>();
        author(*c);
        go->SetActive(true);
        return c;
    }
};

// One row for each room volume: how to add the component, the flag it keeps, the tag it answers to
// and the exact line it logs on entry. The type name serves only as the object's name and in the
// failure trace.
struct RoomVolume {
    const char* type;
    std::function<engine::Component*(engine::GameObject*)> add;
    // Points at a static of SystemManager, so the row stays valid whatever world object exists at
    // the time.
    bool* flag;
    const char* tag;
    const char* line;
};

// Gives each component type a plain function of the same signature, so that types differing only
// in their class can share one table column. The handlers are then reached through the base
// Component pointer.
template <typename T>
engine::Component* AddOf(engine::GameObject* go) {
    return go->AddComponent<T>();
}

// Schl3F1 is the one row that answers to the camera; the others answer to the player. The texts
// are compared whole, so they have to match what the components log to the character.
const RoomVolume kRooms[] = {
    {"GymNakaKagu", AddOf<game::EnterAreaGymNakaKagu>, &SystemManager::Visible_GymNaka, "Player", "体育館中付近"},
    {"Schl1F1", AddOf<game::EnterAreaSchl1F1>, &SystemManager::Visible_Housou1F, "Player", "1F放送室付近"},
    {"Schl1F2", AddOf<game::EnterAreaSchl1F2>, &SystemManager::Visible_Koutyou1F, "Player", "1F校長室付近"},
    {"Schl1F3", AddOf<game::EnterAreaSchl1F3>, &SystemManager::Visible_Syokuin1F, "Player", "1F職員室付近"},
    {"Schl1F4", AddOf<game::EnterAreaSchl1F4>, &SystemManager::Visible_Hoken1F, "Player", "1F保健室付近"},
    {"Schl2F1", AddOf<game::EnterAreaSchl2F1>, &SystemManager::Visible_Kateika2F, "Player", "2F家庭科室付近"},
    {"Schl2F2", AddOf<game::EnterAreaSchl2F2>, &SystemManager::Visible_Rika2F, "Player", "2F理科室付近"},
    {"Schl2F3", AddOf<game::EnterAreaSchl2F3>, &SystemManager::Visible_PC2F, "Player", "2FPC室付近"},
    {"Schl2F4", AddOf<game::EnterAreaSchl2F4>, &SystemManager::Visible_Tosyo2F, "Player", "2F図書室付近"},
    {"Schl3F1", AddOf<game::EnterAreaSchl3F1>, &SystemManager::Visible_Seitokai3F, "MainCamera", "3階生徒会室付近"},
    {"Schl3F2", AddOf<game::EnterAreaSchl3F2>, &SystemManager::Visible_Bijutu3F, "Player", "3階美術室付近"},
    {"Schl3F3", AddOf<game::EnterAreaSchl3F3>, &SystemManager::Visible_Ongaku3F, "Player", "3階音楽室付近"},
    {"Toire1F", AddOf<game::EnterAreaSchlToire1F>, &SystemManager::Visible_SchlToire1F, "Player", "1Fトイレ付近"},
    {"Toire2F", AddOf<game::EnterAreaSchlToire2F>, &SystemManager::Visible_SchlToire2F, "Player", "2Fトイレ付近"},
    {"Toire3F", AddOf<game::EnterAreaSchlToire3F>, &SystemManager::Visible_SchlToire3F, "Player", "3Fトイレ付近"},
};

TEST_F(AreaTriggerTest, EachRoomVolumeKeepsItsOwnFlagForItsTagAndLogsItsLineOnEntryOnly) {
    engine::Collider& player = Body("Player");
    engine::Collider& camera = Body("MainCamera");
    for (const RoomVolume& room : kRooms) {
        SCOPED_TRACE(room.type);
        engine::Component* volume = room.add(Obj(room.type));
        // Picks the collider the room must ignore: the camera for a player room, and the player
        // for Schl3F1.
        engine::Collider& other = std::string(room.tag) == "Player" ? camera : player;
        engine::Collider& own = std::string(room.tag) == "Player" ? player : camera;
        volume->OnTriggerEnter(other);
        EXPECT_FALSE(*room.flag) << "the other collider's tag";
        EXPECT_EQ(Logged(engine::LogLevel::Info, room.line), 0);
        volume->OnTriggerEnter(own);
        EXPECT_TRUE(*room.flag);
        EXPECT_EQ(Logged(engine::LogLevel::Info, room.line), 1);
        // The wrong tag must not clear the flag either: with the player still inside, the camera
        // leaving changes nothing.
        volume->OnTriggerExit(other);
        EXPECT_TRUE(*room.flag);
        volume->OnTriggerExit(own);
        EXPECT_FALSE(*room.flag);
        EXPECT_EQ(Logged(engine::LogLevel::Info, room.line), 1) << "nothing is written on exit";
    }
}

TEST_F(AreaTriggerTest, TheBicycleParkVolumesKeepTheirElementAndANumberOutsideTheThreeIsRefusedWhenMade) {
    using Tyurin = game::EnterAreaSchlTyurinUnVisibleHitColliders;
    engine::Collider& player = Body("Player");
    for (int num = 0; num < 3; ++num) {
        Tyurin* volume = Made<Tyurin>("Tyurin" + std::to_string(num), [num](Tyurin& t) { t.num = num; });
        volume->OnTriggerEnter(player);
        // Checks all three elements: for num = 1 the array has to read false, true, false, so a
        // volume that writes to a neighbour's place is caught.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(SystemManager::Visible_SchlTyurinCollHits[static_cast<size_t>(i)], i == num);
        volume->OnTriggerExit(player);
        EXPECT_FALSE(SystemManager::Visible_SchlTyurinCollHits[static_cast<size_t>(num)]);
    }
    // Read before the bad numbers are tried, so the two warnings counted at the end belong to them
    // alone.
    EXPECT_EQ(Warnings(), 0);

    // The nearest values outside 0 to 2 on the upper side and below zero. Used as an index into
    // the array of three, either would reach outside it.
    for (int num : {3, -1}) {
        Tyurin* refused = Made<Tyurin>("TyurinBad" + std::to_string(num), [num](Tyurin& t) { t.num = num; });
        // Entering a refused volume has to leave the array untouched and add no further warning;
        // the count after the loop stays at one for each volume.
        refused->OnTriggerEnter(player);
        EXPECT_EQ(SystemManager::Visible_SchlTyurinCollHits, (std::array<bool, 3>{}));
    }
    EXPECT_EQ(Warnings(), 2) << "one warning for each volume refused, when it is made";
}

TEST_F(AreaTriggerTest, TheEntranceVolumeWritesItsNumberOnEntryAndKeepsNoFlag) {
    using Genkan = game::EnterAreaSchlGenkanHitColliders;
    Genkan* volume = Made<Genkan>("Genkan", [](Genkan& g) { g.num = 2; });
    engine::Collider& player = Body("Player");
    volume->OnTriggerEnter(Body("MainCamera"));
    volume->OnTriggerEnter(player);
    volume->OnTriggerExit(player);
    // The number is joined to the end of the text, so num = 2 gives hit2. The count stays at 1
    // after the exit.
    EXPECT_EQ(Logged(engine::LogLevel::Info, "学校玄関付近_hit2"), 1);
    // Looks at the whole log, not just this text, so the camera's entry and the player's exit are
    // shown to have written nothing at all.
    EXPECT_EQ(engine::Log::Recent().size(), 1u);
}

TEST_F(AreaTriggerTest, AVisibleTriggerShowsItsObjectWhileThePlayerIsInsideOrHidesItWithUnVisible) {
    engine::GameObject* shown = Obj("Shown");
    engine::GameObject* hidden = Obj("Hidden");
    engine::GameObject* kept = Obj("Kept");
    // OnStartVisible is left unset, so making the volume already hides its object.
    auto* byDefault = Made<game::EnterVisibleTrigger>("V1", [&](game::EnterVisibleTrigger& v) { v.Obj = RefOf(shown); });
    // UnVisible turns the sense round: entering hides and leaving shows. OnStartVisible keeps the
    // object on at the start, so that there is something for the entry to hide.
    auto* inverse = Made<game::EnterVisibleTrigger>("V2", [&](game::EnterVisibleTrigger& v) {
        v.Obj = RefOf(hidden);
        v.OnStartVisible = true;
        v.UnVisible = true;
    });
    // Sets OnStartVisible without UnVisible, which shows that the first alone is what keeps an
    // object on at the start.
    Made<game::EnterVisibleTrigger>("V3", [&](game::EnterVisibleTrigger& v) {
        v.Obj = RefOf(kept);
        v.OnStartVisible = true;
    });
    EXPECT_FALSE(shown->activeSelf()) << "hidden from the start";
    EXPECT_TRUE(hidden->activeSelf());
    EXPECT_TRUE(kept->activeSelf());

    engine::Collider& player = Body("Player");
    byDefault->OnTriggerEnter(Body("Enemy"));
    EXPECT_FALSE(shown->activeSelf());
    byDefault->OnTriggerEnter(player);
    inverse->OnTriggerEnter(player);
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_FALSE(hidden->activeSelf());
    byDefault->OnTriggerExit(player);
    inverse->OnTriggerExit(player);
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_TRUE(hidden->activeSelf());
}

TEST_F(AreaTriggerTest, AnObjectSwitchActsOnlyOnTheSidesItIsAuthoredFor) {
    engine::GameObject* lamp = Obj("Lamp");
    auto* exitOnly = Made<game::EnterTriggerObjActive>("Switch", [&](game::EnterTriggerObjActive& s) {
        s.obj = RefOf(lamp);
        // With In false an entry is ignored. In_Active is the state an entry would give, and
        // leaving gives its opposite, so false here means that the exit switches the lamp on.
        s.In = false;
        s.In_Active = false;  // leaving switches it on
    });
    // Switched off by hand after the volume is made, so that the exit has a change to show.
    lamp->SetActive(false);
    engine::Collider& player = Body("Player");
    exitOnly->OnTriggerEnter(player);
    EXPECT_FALSE(lamp->activeSelf());
    exitOnly->OnTriggerExit(Body("Car"));
    EXPECT_FALSE(lamp->activeSelf());
    exitOnly->OnTriggerExit(player);
    EXPECT_TRUE(lamp->activeSelf());
    // In is read when the trigger fires and not only at the start, so changing it now makes the
    // next entry act and put the lamp to In_Active, which is off.
    exitOnly->In = true;
    exitOnly->OnTriggerEnter(player);
    EXPECT_FALSE(lamp->activeSelf());
}

TEST_F(AreaTriggerTest, ACarVolumeTakesOnlyACarWhoseControllerIsOnAndKeepsTheStateWhenItLeaves) {
    engine::GameObject* sign = Obj("Sign");
    // OnStartVisible is unset, so the sign starts hidden and a later change can only come from the
    // volume.
    auto* volume = Made<game::EnterVisibleTriggerCar>("Road", [&](game::EnterVisibleTriggerCar& v) { v.Obj = RefOf(sign); });
    ASSERT_FALSE(sign->activeSelf());

    // A car body under its controller's object, as town cars are built.
    auto car = [this](const char* name, bool on) -> engine::Collider& {
        // The controller sits on the root and the tagged collider on a child, so the volume has to
        // look up from the collider it is given to find the controller.
        engine::GameObject* root = Obj(name);
        auto* controller = root->AddComponent<game::VehicleController>();
        // A parked car has its controller all the same, only switched off, so its mere presence
        // must not be enough.
        controller->setEnabled(on);
        engine::GameObject* shell = Obj(std::string(name) + "Body");
        shell->transform().SetParent(&root->transform(), false);
        shell->setTag("Car");
        return *shell->AddComponent<engine::BoxCollider>();
    };
    volume->OnTriggerEnter(car("Parked", false));
    volume->OnTriggerEnter(Body("Player"));
    EXPECT_FALSE(sign->activeSelf());
    // The log tells how far each collider got: a car whose controller is off is logged with 1, one
    // that is accepted with 2, and a collider that is no car by its name alone.
    EXPECT_EQ(Logged(engine::LogLevel::Info, "Trigger Car 1 ParkedBody"), 1);
    EXPECT_EQ(Logged(engine::LogLevel::Info, "Trigger Car Body_Player"), 1);

    engine::Collider& driven = car("Driven", true);
    volume->OnTriggerEnter(driven);
    EXPECT_TRUE(sign->activeSelf());
    EXPECT_EQ(Logged(engine::LogLevel::Info, "Trigger Car 2 DrivenBody Visible=true"), 1);
    // Unlike EnterVisibleTrigger, leaving does not undo the entry: the sign stays on after the car
    // has gone.
    volume->OnTriggerExit(driven);
    EXPECT_TRUE(sign->activeSelf());
}

TEST_F(AreaTriggerTest, AGroupVolumeHidesItsObjectsOnTheFirstFrameWhenAskedAndTakesOnlyThePlayersBody) {
    engine::GameObject* a = Obj("A");
    engine::GameObject* b = Obj("B");
    auto* volume = Made<game::EnterVisibleTriggerS>("Group", [&](game::EnterVisibleTriggerS& v) {
        v.Objs = {RefOf(a), RefOf(b)};
        // The two marks act at different times: this one keeps the objects on while the volume is
        // made, and OnStartUnVisible hides them on the first frame after that.
        v.OnStartVisible = true;
        v.OnStartUnVisible = true;
    });
    EXPECT_TRUE(a->activeSelf());
    Frames(1);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    EXPECT_FALSE(volume->enabled()) << "no per-frame work after the first frame";

    volume->OnTriggerEnter(Body("Player", true));
    EXPECT_FALSE(a->activeSelf()) << "another volume the player carries";
    engine::Collider& player = Body("Player");
    // The component has been disabled since the first frame, but its trigger handlers still have
    // to work; only the per-frame part is over.
    volume->OnTriggerEnter(player);
    EXPECT_TRUE(a->activeSelf() && b->activeSelf());
    volume->OnTriggerExit(player);
    EXPECT_FALSE(a->activeSelf() || b->activeSelf());
}

// Update acts only while SystemManager::FrameCnt is 2, and it compares the squared distance in all
// three axes, height included, with 500.
TEST_F(AreaTriggerTest, AFarPropGoesAtASquaredDistanceOfFiveHundredOrMoreOnItsSlotOnly) {
    struct Case {
        engine::Vec3 at;
        int slot;
        bool staysOn;
    };
    // The player stands at the origin: 10² + 20² is exactly 500.
    const Case cases[] = {
        {{10, 20, 0}, 2, false},
        {{10, 19.99f, 0}, 2, true},
        {{10, 0, 30}, 1, true},
        {{0, 0, 100}, 2, false},
    };
    sm->cPos = engine::Vec3(0, 0, 0);
    for (const Case& c : cases) {
        engine::GameObject* prop = Obj("Prop");
        prop->transform().setPosition(c.at);
        auto* check = prop->AddComponent<game::DistanceCheckUnvisible>();
        // Set by hand in place of the running count, and Update is called directly, so each case
        // is judged once on the slot it names.
        SystemManager::FrameCnt = c.slot;
        check->Update();
        EXPECT_EQ(prop->activeSelf(), c.staysOn) << c.at.x << " " << c.at.y << " " << c.at.z << " slot " << c.slot;
    }
    // FrameCnt is static and would otherwise keep the last slot for the tests that follow.
    SystemManager::FrameCnt = 0;
}

// The camera-band culler and the stand-in spot need a main camera; the world manager is not needed.
class CameraPropsTest : public ::testing::Test {
protected:
    CameraPropsTest() {
        engine::GameObject* cam = engine_.CreateGameObject("Main Camera");
        // The tag is what makes this the main camera; the name alone would not do. It is left at
        // the origin looking along +z, so a positive z is in front of it.
        cam->setTag("MainCamera");
        camera = cam->AddComponent<engine::Camera>();
    }

    engine::GameObject* Target(const char* name, const engine::Vec3& at) {
        engine::GameObject* go = engine_.CreateGameObject(name);
        go->transform().setPosition(at);
        return go;
    }

    engine::Engine engine_;
    engine::Camera* camera = nullptr;
};

TEST_F(CameraPropsTest, CulledTargetsShowOnlyInViewAndWithinTenUnitsAndFollowTheirObjects) {
    engine::GameObject* near = Target("Near", {0, 0, 4});
    engine::GameObject* far = Target("Far", {0, 0, 20});  // in view, band 3
    // As close as Near, 4 units, so only being out of view can switch it off. Far is the opposite
    // case, in view but too distant.
    engine::GameObject* behind = Target("Behind", {0, 0, -4});
    engine::GameObject* holder = engine_.CreateGameObject("Culler");
    // Kept inactive until the targets are filled in, so that the culler starts with the complete
    // list.
    holder->SetActive(false);
    auto* culler = holder->AddComponent<game::CullingGroupSample>();
    for (engine::GameObject* t : {near, far, behind})
        culler->targets.push_back(engine::Ref<engine::Transform>(&t->transform()));
    holder->SetActive(true);
    engine_.StepFrames(2);
    EXPECT_TRUE(near->activeSelf());
    EXPECT_FALSE(far->activeSelf());
    EXPECT_FALSE(behind->activeSelf());
    // The index is the target's place in the list, so 1 is Far. Its 20 units put it in band 3,
    // beyond the ten units within which targets are shown.
    EXPECT_EQ(culler->group()->GetDistance(1), 3);

    // Still straight ahead, so only the distance can hide it. The culler has to read the position
    // again as frames pass, not just once at the start.
    near->transform().setPosition({0, 0, 40});  // the sphere follows it into band 4
    engine_.StepFrames(2);
    EXPECT_FALSE(near->activeSelf());

    // The targets outlive the culler here, so the frames after this show that its group no longer
    // works on them.
    engine::Destroy(holder);
    engine_.StepFrames(2);  // the group is gone with its owner: nothing is touched any more
}

TEST_F(CameraPropsTest, TheStandInMovesItsObjectToItselfWhenNoCameraSeesIt) {
    engine::GameObject* real = Target("Real", {50, 0, 50});
    engine::GameObject* spot = Target("Spot", {0, 0, 5});
    spot->AddComponent<engine::MeshRenderer>();
    spot->AddComponent<game::WarpObjOnVisibleDummy>()->WarpObj = engine::Ref<engine::GameObject>(real);
    engine_.StepFrames(2);
    EXPECT_FLOAT_EQ(real->transform().position().x, 50) << "seen: nothing moves";
    // Half a turn about the vertical axis makes the camera look along -z, which leaves the spot at
    // z = 5 behind it. The real object then goes from (50, 50) to (0, 5) in x and z.
    camera->transform().setEulerAngles({0, 180, 0});
    engine_.StepFrames(2);
    EXPECT_FLOAT_EQ(real->transform().position().x, 0);
    EXPECT_FLOAT_EQ(real->transform().position().z, 5);
}

// Uses an engine of its own instead of CameraPropsTest, because that fixture makes the camera
// first and the order is the point here.
TEST(CullingGroupSampleTest, ACullerMadeBeforeTheCameraMeasuresFromTheCameraOnceItIsThere) {
    engine::Engine engine;
    engine::GameObject* target = engine.CreateGameObject("Target");
    // 104 units from the origin but only 4 from the camera made later at z = 100, so the two
    // possible points of measurement give opposite results.
    target->transform().setPosition({0, 0, 104});
    engine::GameObject* holder = engine.CreateGameObject("Culler");
    holder->SetActive(false);
    auto* culler = holder->AddComponent<game::CullingGroupSample>();
    culler->targets.push_back(engine::Ref<engine::Transform>(&target->transform()));
    holder->SetActive(true);
    // Lets the culler run without any camera first, so it has to take up the camera when one
    // appears later.
    engine.StepFrames(2);

    engine::GameObject* cam = engine.CreateGameObject("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0, 0, 100});
    cam->AddComponent<engine::Camera>();
    // Switched off by hand, so that finding it active below proves the culler turned it on.
    target->SetActive(false);
    engine.StepFrames(2);
    EXPECT_TRUE(target->activeSelf()) << "4 units in front of the camera, 104 from the origin";
    // Four units fall in band 1. Measured from the origin, the 104 units would lie far past the
    // ten-unit limit.
    EXPECT_EQ(culler->group()->GetDistance(0), 1);
}

}  // namespace
