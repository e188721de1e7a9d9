// Area visibility: the named flags, applying each flag once on change, the store's goods one per
// frame, the shop keepers who stay in sight, the park's derived flags, the triggers and the reset of
// the world's statics.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "SkyWorldFixture.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/npc/DeskObjManager.h"
#include "game/world/EnterArea.h"
#include "game/world/EnterAreaConvenienceHitColliders.h"
#include "game/world/EnterAreaGymDoor.h"
#include "game/world/SusiyaManager.h"

namespace {

using game::SystemManager;

class AreaTest : public world_test::SkyWorldFixture {};

// The areas whose entry shows objects of their own, with the object each shows.
struct AreaShows {
    const char* name;
    // A pointer to member, so the table can be a compile-time constant and still be applied later
    // to the SystemManager the fixture has made.
    engine::Ref<engine::GameObject> SystemManager::*mesh;
};
// Two tests rest on this table: each name has to show its own object and no other of the list, and
// each area named in the scene file has to be found here. The name is the string VisibleArea takes
// and need not match the field: YuenchiAtt shows Mesh_JetCoaster. A new area with an object of its
// own needs a row here.
constexpr AreaShows kAreaObjects[] = {
    {"SusiyaNaka", &SystemManager::Mesh_SusiyaNaka},
    {"SchlTukueIsuSet3_2", &SystemManager::Mesh_SchlTukueIsuSet3_2},
    {"SchlTukueIsuSet3_1", &SystemManager::Mesh_SchlTukueIsuSet3_1},
    {"SchlTukueIsuSet2_2", &SystemManager::Mesh_SchlTukueIsuSet2_2},
    {"SchlTukueIsuSet2_1", &SystemManager::Mesh_SchlTukueIsuSet2_1},
    {"SchlTukueIsuSet1_2", &SystemManager::Mesh_SchlTukueIsuSet1_2},
    {"SchlTukueIsuSet1_1", &SystemManager::Mesh_SchlTukueIsuSet1_1},
    {"SchlTukueIsuSetLOD1", &SystemManager::Mesh_SchlTukueIsuSetLOD1},
    {"YuenchiAtt", &SystemManager::Mesh_JetCoaster},
    {"HomeAoiKagu", &SystemManager::Mesh_HomeAoiKagu},
    {"HomeBokuKagu", &SystemManager::Mesh_HomeBokuKagu},
    {"HomeChildrenKagu", &SystemManager::Mesh_HomeChildrenKagu},
    {"SchlPoolCaustic", &SystemManager::SchlPoolCaustic},
};

// Walks the table area by area and compares all the objects with the one expected, so a name wired
// to a neighbour's flag fails at once. VisibleArea only records the wish; the objects change when
// VisibleFlagsApply runs, which is why the two calls come in pairs.
TEST_F(AreaTest, EnteringAnAreaShowsItsOwnObjectAloneAndLeavingHidesIt) {
    std::vector<engine::GameObject*> objects;
    for (const AreaShows& area : kAreaObjects) {
        objects.push_back(Obj(std::string("Mesh_") + area.name));
        sm->*area.mesh = RefOf(objects.back());
    }
    sm->VisibleFlagsApply();  // the first frame hides them all
    for (size_t i = 0; i < std::size(kAreaObjects); ++i) {
        SCOPED_TRACE(kAreaObjects[i].name);
        SystemManager::VisibleArea(kAreaObjects[i].name, 0, true);
        sm->VisibleFlagsApply();
        // With 13 rows this makes 13 checks for each area: for i = 2 only objects[2] may be
        // active, and the other twelve have to be off.
        for (size_t j = 0; j < objects.size(); ++j) EXPECT_EQ(objects[j]->activeSelf(), i == j) << objects[j]->name();
        // Each area is left before the next is entered; otherwise its object would still be on and
        // break the i == j check of the next round.
        SystemManager::VisibleArea(kAreaObjects[i].name, 0, false);
        sm->VisibleFlagsApply();
        EXPECT_FALSE(objects[i]->activeSelf());
    }
}

TEST_F(AreaTest, TheAreasWithoutObjectsOfTheirOwnSetTheFlagsOthersReadAndUnknownNamesNothing) {
    // These names have no row in kAreaObjects, so the static flags are read directly, and no
    // VisibleFlagsApply is needed between the call and the check.
    const std::pair<const char*, bool*> flags[] = {{"YuenchiShowNaka", &SystemManager::Visible_YuenchiShowNaka},
                                                   {"YakuzaBiruKagu", &SystemManager::Visible_YakuzaBiruKagu},
                                                   {"BeachWaveUnvisible", &SystemManager::Flag_BeachFar}};
    for (const auto& [name, flag] : flags) {
        // The number differs between the two calls, 7 going in and 0 coming out, while the flag
        // follows the last argument.
        SystemManager::VisibleArea(name, 7, true);
        EXPECT_TRUE(*flag) << name;
        SystemManager::VisibleArea(name, 0, false);
        EXPECT_FALSE(*flag) << name;
    }
    // Names match exactly; the gym door has a trigger of its own.
    SystemManager::VisibleArea("GymDoor", 0, true);
    // Differs from the known name SusiyaNaka only in its capitals, and has to leave that flag
    // alone.
    SystemManager::VisibleArea("susiyanaka", 0, true);
    EXPECT_FALSE(SystemManager::Visible_GymDoor);
    EXPECT_FALSE(SystemManager::Visible_SusiyaNaka);
}

// Reads the scene as plain text and needs no running world, hence TEST without the fixture. It
// ties the scene data to the table above: an area name typed into the scene but absent from the
// table fails here.
TEST(AreaTriggers, EveryAreaTheWorldsTriggersNameShowsObjectsOfItsOwn) {
    std::string text;
    ASSERT_TRUE(engine::Resources::ReadAssetFile("scenes/wkarstvale.json", text));
    std::set<std::string> named;
    // The search depends on the exact spelling in the scene file, with one space after the colon.
    // Written with other spacing, the names would not be found.
    const std::string key = "\"AreaName\": \"";
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
        // The key is 13 characters long, so the name starts 13 past the match and runs up to the
        // next quote. The set then folds together triggers that share an area.
        const size_t from = at + key.size();
        named.insert(text.substr(from, text.find('"', from) - from));
    }
    // Without this, a scene in which the key is never found would pass, since the loop below would
    // have nothing to check.
    ASSERT_FALSE(named.empty());
    for (const std::string& name : named) {
        const bool known = std::any_of(std::begin(kAreaObjects), std::end(kAreaObjects),
                                       [&name](const AreaShows& area) { return name == area.name; });
        EXPECT_TRUE(known) << "a trigger of the world names the area " << name << ", which shows nothing";
    }
}

TEST_F(AreaTest, TheFirstFrameSwitchesOffWhatIsNotWantedAndAFlagIsAppliedOnlyWhenItChanges) {
    engine::GameObject* desk = Obj("Desk3_2");
    engine::GameObject* gym = Obj("GymDoor");
    engine::GameObject* gymKagu = Obj("GymKagu");
    sm->Mesh_SchlTukueIsuSet3_2 = RefOf(desk);
    sm->Mesh_GymDoor = RefOf(gym);
    sm->Mesh_GymNaka1FKaguSyomei = RefOf(gymKagu);

    // The objects start switched on while their flags are clear. The first call treats that as a
    // change and switches them off.
    sm->VisibleFlagsApply();
    EXPECT_FALSE(desk->activeSelf());
    EXPECT_FALSE(gym->activeSelf());
    EXPECT_FALSE(gymKagu->activeSelf());

    desk->SetActive(true);  // switched by someone else: left alone until the flag changes
    sm->VisibleFlagsApply();
    EXPECT_TRUE(desk->activeSelf());

    // Set directly because VisibleArea does not know the name GymDoor. This one flag drives both
    // the door and the gym furniture.
    SystemManager::Visible_GymDoor = true;
    sm->VisibleFlagsApply();
    EXPECT_TRUE(gym->activeSelf());
    EXPECT_TRUE(gymKagu->activeSelf());
}

// The mark is a latch: applying a desk set that goes on raises it, and applying one that goes off
// neither raises nor clears it. ResetAreaStatics is what clears it.
TEST_F(AreaTest, ADeskSetSwitchedOnRaisesTheFullSetMarkWhichStaysWhenItGoesOff) {
    engine::GameObject* desk = Obj("Desk1_1");
    sm->Mesh_SchlTukueIsuSet1_1 = RefOf(desk);
    sm->VisibleFlagsApply();
    EXPECT_FALSE(SystemManager::Visible_SchlTukueIsuSetLOD0Moto);  // switching off does not raise it
    SystemManager::VisibleArea("SchlTukueIsuSet1_1", 0, true);
    sm->VisibleFlagsApply();
    EXPECT_TRUE(desk->activeSelf());
    EXPECT_TRUE(SystemManager::Visible_SchlTukueIsuSetLOD0Moto);
    SystemManager::VisibleArea("SchlTukueIsuSet1_1", 0, false);
    sm->VisibleFlagsApply();
    EXPECT_FALSE(desk->activeSelf());
    EXPECT_TRUE(SystemManager::Visible_SchlTukueIsuSetLOD0Moto);
}

TEST_F(AreaTest, TheStoreClerkStaysInSightWhenThePlayerLeavesFromNearby) {
    engine::GameObject* interior = Obj("Tennai");
    engine::GameObject* clerk = Obj("Clerk");
    engine::GameObject* steam = Obj("Steam");
    clerk->transform().setPosition(engine::Vec3(100, 0, 100));
    sm->Mesh_ConvenienceTennai = RefOf(interior);
    sm->Human_Conveni1 = RefOf(clerk);
    sm->ConvenienceOdenYuge = RefOf(steam);
    // The flag is on and the mirror, which holds the last applied state, says off, so the call
    // below sees a change to on. With the mirror left at its starting value of true the two would
    // agree, and the clerk switched off by hand would stay off.
    SystemManager::Visible_ConvenienceSyohinCollHit2 = true;
    sm->Mesh_ConvenienceTennai_isActive = false;
    clerk->SetActive(false);
    sm->VisibleFlagsApply();
    EXPECT_TRUE(interior->activeSelf());
    EXPECT_TRUE(clerk->activeSelf());
    EXPECT_TRUE(steam->activeSelf());

    sm->cPos = engine::Vec3(100, 0, 120);  // 400 squared: near
    // The distance counts at the moment the flag goes off. The interior and the steam go whatever
    // it is, while the clerk stays because the player is only 20 units from him.
    SystemManager::Visible_ConvenienceSyohinCollHit2 = false;
    sm->VisibleFlagsApply();
    EXPECT_FALSE(interior->activeSelf());
    EXPECT_FALSE(steam->activeSelf());
    EXPECT_TRUE(clerk->activeSelf());

    // The flag and its mirror agree now, so the distance is not looked at again, although it has
    // grown to 400² + 400² = 320000 squared.
    sm->cPos = engine::Vec3(500, 0, 500);  // walking away later changes nothing
    sm->VisibleFlagsApply();
    EXPECT_TRUE(clerk->activeSelf());

    // Only a new change from on to off makes the distance count again, so the flag has to be
    // raised and applied before it is lowered. This time the player is far away, and the clerk
    // goes.
    SystemManager::Visible_ConvenienceSyohinCollHit2 = true;  // in and out again from far away
    sm->VisibleFlagsApply();
    SystemManager::Visible_ConvenienceSyohinCollHit2 = false;
    sm->VisibleFlagsApply();
    EXPECT_FALSE(clerk->activeSelf());
}

TEST_F(AreaTest, ARunawayClerkIsNeverHiddenByLeavingTheStore) {
    engine::GameObject* clerk = Obj("Clerk");
    sm->Human_Conveni1 = RefOf(clerk);
    // Far enough for the clerk to be hidden when the store is switched off, so only the runaway
    // mark below can keep him on.
    sm->cPos = engine::Vec3(1000, 0, 1000);
    sm->HumanConveniRunaway = true;
    // The first call already counts as leaving the store: the flag is clear while the mirror
    // starts as true.
    sm->VisibleFlagsApply();
    EXPECT_TRUE(clerk->activeSelf());
}

// The cursor FrameUnvisibleCntKonbiniA counts the goods stripped so far. It climbs by one a call
// while the store is off and falls by one a call while it is on, staying between 0 and the size of
// the list.
TEST_F(AreaTest, TheStoreGoodsLoseAndRegainTheirRigidBodiesOnePerFrame) {
    std::vector<engine::GameObject*> goods;
    for (int i = 0; i < 3; ++i) {
        goods.push_back(Obj("Goods" + std::to_string(i)));
        goods.back()->AddComponent<engine::Rigidbody>();
        sm->Obj_ConSyohinsA.push_back(RefOf(goods.back()));
    }
    auto bodies = [&] {
        int n = 0;
        for (auto* g : goods) n += g->GetComponent<engine::Rigidbody>() ? 1 : 0;
        return n;
    };
    // Four rounds for three goods: the cursor reads 1, 2, 3 and then 3 again, so the extra call
    // must not step past the end of the list.
    for (int frame = 1; frame <= 4; ++frame) {
        sm->VisibleFlagsApply();
        Frames(1);  // removals land at the end of the frame
        EXPECT_EQ(SystemManager::FrameUnvisibleCntKonbiniA, std::min(frame, 3));
        EXPECT_EQ(bodies(), 3 - std::min(frame, 3));
    }
    SystemManager::Visible_ConvenienceSyohinCollHit2 = true;
    sm->VisibleFlagsApply();
    // Bodies come back in the reverse of the order they went: the cursor drops from 3 to 2 and
    // goods[2] regains its body, while goods[1] has to wait for the next call.
    EXPECT_EQ(SystemManager::FrameUnvisibleCntKonbiniA, 2);
    EXPECT_TRUE(goods[2]->GetComponent<engine::Rigidbody>());
    EXPECT_FALSE(goods[1]->GetComponent<engine::Rigidbody>());
    // Two goods are left but three calls are made. The last finds the cursor at 0 and must not
    // take it below.
    sm->VisibleFlagsApply();
    sm->VisibleFlagsApply();
    sm->VisibleFlagsApply();
    EXPECT_EQ(SystemManager::FrameUnvisibleCntKonbiniA, 0);
    EXPECT_EQ(bodies(), 3);
}

TEST_F(AreaTest, TheMothsFollowEitherStoreFlag) {
    engine::GameObject* moths = Obj("Ga");
    sm->GaParentObj = RefOf(moths);
    sm->VisibleFlagsApply();
    EXPECT_FALSE(moths->activeSelf());
    EXPECT_FALSE(sm->GaVisible);
    // This flag alone is enough while Visible_ConvenienceSyohinCollHit2 stays off. GaVisible has
    // to keep step with the object in both directions.
    SystemManager::Visible_ConvenienceSyohinCollHit1 = true;
    sm->VisibleFlagsApply();
    EXPECT_TRUE(moths->activeSelf());
    EXPECT_TRUE(sm->GaVisible);
}

TEST_F(AreaTest, EnteringTheClosedSushiBarShowsTheInteriorWithoutTheCook) {
    engine::GameObject* interior = Obj("SusiyaNaka");
    engine::GameObject* set = Obj("SusiSet");
    engine::GameObject* cook = Obj("Cook");
    sm->Mesh_SusiyaNaka = RefOf(interior);
    sm->Mesh_SusiSet = RefOf(set);
    sm->Human_Susiya1 = RefOf(cook);
    // 300 units from the player, 90000 squared, so the first call hides the cook instead of
    // keeping him in sight as it would from nearby.
    cook->transform().setPosition(engine::Vec3(300, 0, 0));
    sm->cPos = engine::Vec3(0, 0, 0);
    sm->VisibleFlagsApply();  // first frame: all off, the player far away
    EXPECT_FALSE(interior->activeSelf());
    EXPECT_FALSE(cook->activeSelf());

    // No SusiyaManager is made here, so no bar is open: the interior and the sushi set come on,
    // and the cook stays off.
    SystemManager::VisibleArea("SusiyaNaka", 0, true);
    sm->VisibleFlagsApply();
    EXPECT_TRUE(interior->activeSelf());
    EXPECT_TRUE(set->activeSelf());
    EXPECT_FALSE(cook->activeSelf());
}

TEST_F(AreaTest, EnteringTheOpenSushiBarShowsTheCookAndLeavingFromNearbyKeepsHim) {
    auto* bar = Obj("Susiya")->AddComponent<game::SusiyaManager>();
    // The cook appears on entry only when the bar is open. The rest of the set-up makes that
    // visible: he starts switched off, and the mirror is set to false so that the raised flag
    // counts as a change.
    bar->Open = true;
    engine::GameObject* cook = Obj("Cook", false);
    sm->Human_Susiya1 = RefOf(cook);
    sm->Mesh_SusiyaNaka_isActive = false;
    SystemManager::Visible_SusiyaNaka = true;
    sm->VisibleFlagsApply();
    EXPECT_TRUE(cook->activeSelf());

    // Ten units from a cook who has not been moved, 100 squared, which counts as near, so lowering
    // the flag leaves him in sight.
    sm->cPos = engine::Vec3(10, 0, 0);
    SystemManager::Visible_SusiyaNaka = false;
    sm->VisibleFlagsApply();
    EXPECT_TRUE(cook->activeSelf());
}

TEST_F(AreaTest, TheParkAttractionsAndTheirStaffFollowTheParkFlag) {
    engine::GameObject* coaster = Obj("JetCoaster");
    engine::GameObject* staff = Obj("Staff");
    engine::GameObject* cage = Obj("Cage");
    engine::GameObject* noriba = Obj("Noriba");
    engine::GameObject* cups = Obj("Cups");
    sm->Mesh_JetCoaster = RefOf(coaster);
    // The second entry is empty on purpose: the staff list may hold unset references, and applying
    // the flags has to pass over them.
    sm->Human_YuenchiStaff = {RefOf(staff), nullptr};
    sm->Mesh_FreeFallCage = RefOf(cage);
    sm->Mesh_FreeFallNoriba = RefOf(noriba);
    sm->Mesh_CoffeeCupDodai = RefOf(cups);
    sm->VisibleFlagsApply();
    for (auto* go : {coaster, staff, cage, noriba, cups}) EXPECT_FALSE(go->activeSelf()) << go->name();
    // Only the one name is entered, yet the free fall and the coffee cups follow as well, each
    // with a flag of its own that is checked at the end.
    SystemManager::VisibleArea("YuenchiAtt", 0, true);
    sm->VisibleFlagsApply();
    for (auto* go : {coaster, staff, cage, noriba, cups}) EXPECT_TRUE(go->activeSelf()) << go->name();
    EXPECT_TRUE(SystemManager::Visible_JetCoaster);
    EXPECT_TRUE(SystemManager::Visible_FreeFallCage);
    EXPECT_TRUE(SystemManager::Visible_CoffeeCupDodai);
}

TEST_F(AreaTest, SwitchingTheBoysHomeFurniturePutsTheDumbbellBack) {
    auto* desks = Obj("DeskObjManager")->AddComponent<game::DeskObjManager>();
    engine::GameObject* dumbbell = Obj("Danberu");
    engine::GameObject* place = Obj("DanberuPosBoku");
    place->transform().setPosition(engine::Vec3(3, 1, 4));
    desks->HideDanberu = RefOf(dumbbell);
    desks->DanberuPosBoku = engine::Ref<engine::Transform>(&place->transform());
    // No flag is touched here. The first call switches the furniture off because its mirror starts
    // as on, and that change alone moves the dumbbell to its place at x = 3.
    sm->VisibleFlagsApply();
    EXPECT_NEAR(dumbbell->transform().position().x, 3, 1e-5);
    dumbbell->transform().setPosition(engine::Vec3(0, 0, 0));
    sm->VisibleFlagsApply();  // no change: stays where it is
    EXPECT_NEAR(dumbbell->transform().position().x, 0, 1e-5);
}

TEST_F(AreaTest, TheCameraAreaTriggerReactsToTheCameraOnly) {
    auto* area = Obj("AreaSushi")->AddComponent<game::EnterArea>();
    area->AreaName = "SusiyaNaka";
    // The handlers are called directly, so no physics step is involved and the tag of the collider
    // alone decides the result.
    area->OnTriggerEnter(Body("Player"));
    EXPECT_FALSE(SystemManager::Visible_SusiyaNaka);
    engine::Collider& camera = Body("MainCamera");
    area->OnTriggerEnter(camera);
    EXPECT_TRUE(SystemManager::Visible_SusiyaNaka);
    area->OnTriggerExit(camera);
    EXPECT_FALSE(SystemManager::Visible_SusiyaNaka);
}

TEST_F(AreaTest, TheStoreTriggersTakeThePlayersBodyOnlyAndOnlyNumbersOneAndTwo) {
    // Its number is left at the default, which acts as 1: it keeps the first store flag, and
    // number 2 keeps the second.
    auto* near = Obj("ConvNear")->AddComponent<game::EnterAreaConvenienceHitColliders>();
    auto* inside = Obj("ConvIn")->AddComponent<game::EnterAreaConvenienceHitColliders>();
    auto* other = Obj("ConvOther")->AddComponent<game::EnterAreaConvenienceHitColliders>();
    inside->num = 2;
    other->num = 3;
    engine::Collider& body = Body("Player");
    other->OnTriggerEnter(body);
    EXPECT_FALSE(SystemManager::Visible_ConvenienceSyohinCollHit1);
    EXPECT_FALSE(SystemManager::Visible_ConvenienceSyohinCollHit2);
    // The tag is right but this collider is itself a trigger, a volume the player carries, so it
    // must not count as the player's body.
    near->OnTriggerEnter(Body("Player", true));
    EXPECT_FALSE(SystemManager::Visible_ConvenienceSyohinCollHit1);
    near->OnTriggerEnter(body);
    inside->OnTriggerEnter(body);
    EXPECT_TRUE(SystemManager::Visible_ConvenienceSyohinCollHit1);
    EXPECT_TRUE(SystemManager::Visible_ConvenienceSyohinCollHit2);
    // The two flags are independent: leaving the inner volume clears the second and leaves the
    // first on while the player is still near the store.
    inside->OnTriggerExit(body);
    EXPECT_FALSE(SystemManager::Visible_ConvenienceSyohinCollHit2);
    EXPECT_TRUE(SystemManager::Visible_ConvenienceSyohinCollHit1);
}

TEST_F(AreaTest, TheGymDoorTriggerTakesThePlayer) {
    auto* gym = Obj("GymTrigger")->AddComponent<game::EnterAreaGymDoor>();
    // The reverse of EnterArea: here the camera is refused and the player's body accepted.
    gym->OnTriggerEnter(Body("MainCamera"));
    EXPECT_FALSE(SystemManager::Visible_GymDoor);
    engine::Collider& body = Body("Player");
    gym->OnTriggerEnter(body);
    EXPECT_TRUE(SystemManager::Visible_GymDoor);
    gym->OnTriggerExit(body);
    EXPECT_FALSE(SystemManager::Visible_GymDoor);
}

TEST_F(AreaTest, ResettingTheWorldStaticsClearsTheFlagsAndCursorsButKeepsTheViewDistance) {
    SystemManager::VisibleArea("YuenchiAtt", 0, true);
    SystemManager::Visible_GymDoor = true;
    SystemManager::Visible_SchlTukueIsuSetLOD0Moto = true;
    SystemManager::Visible_SchlTyurinCollHits[2] = true;
    SystemManager::FrameUnvisibleCntKonbiniA = 5;
    SystemManager::FrameUnvisibleCntKonbiniB = 2;
    SystemManager::DisplayDistance = 90;
    SystemManager::ResetAreaStatics();
    EXPECT_FALSE(SystemManager::Visible_YuenchiAtt);
    EXPECT_FALSE(SystemManager::Visible_GymDoor);
    EXPECT_FALSE(SystemManager::Visible_SchlTukueIsuSetLOD0Moto);
    EXPECT_FALSE(SystemManager::Visible_SchlTyurinCollHits[2]);
    EXPECT_EQ(SystemManager::FrameUnvisibleCntKonbiniA, 0);
    EXPECT_EQ(SystemManager::FrameUnvisibleCntKonbiniB, 0);
    EXPECT_FLOAT_EQ(SystemManager::DisplayDistance, 90);
    // DisplayDistance is static and the reset leaves it alone, so the 90 would carry over into
    // tests that run later in the same process.
    SystemManager::DisplayDistance = 140;
}

TEST_F(AreaTest, AWorldSceneStartedAgainBeginsWithTheFlagsClearAndTheMirrorsSet) {
    SystemManager::VisibleArea("SusiyaNaka", 0, true);
    SystemManager::Visible_ConvenienceSyohinCollHit2 = true;
    SystemManager::FrameUnvisibleCntKonbiniB = 4;
    // Adding the component to an active object is enough to clear the statics; no frame is stepped
    // before the checks.
    auto* again = Obj("SystemManager2")->AddComponent<SystemManager>();
    EXPECT_FALSE(SystemManager::Visible_SusiyaNaka);
    EXPECT_FALSE(SystemManager::Visible_ConvenienceSyohinCollHit2);
    EXPECT_EQ(SystemManager::FrameUnvisibleCntKonbiniB, 0);
    // Mirrors that are true beside flags that are clear are what make the first VisibleFlagsApply
    // switch everything off.
    EXPECT_TRUE(again->Mesh_SusiyaNaka_isActive);
    EXPECT_TRUE(again->Mesh_ConvenienceTennai_isActive);
}

}  // namespace
