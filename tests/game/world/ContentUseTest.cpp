// What is built is in the world: every component type the game registers is used by a scene or a
// template (directly or through a type derived from it), or is listed below with the reason it is not;
// and every area volume of the world scene shows or hides something when the camera or the player
// walks in.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/Engine.h"
#include "engine/core/Value.h"
#include "game/core/SystemManager.h"
#include "game/world/EnterArea.h"
#include "game/world/EnterAreaConvenienceHitColliders.h"
#include "game/world/EnterAreaGymDoor.h"

namespace {

namespace fs = std::filesystem;
using game::SystemManager;
using Objects = std::vector<engine::Ref<engine::GameObject>>;

// One exception to the rule that a registered type must appear in the content. Both views point at
// string literals, which lets the table be constexpr, and the reason is printed when the entry has
// become outdated.
struct Unplaced {
    std::string_view type;
    std::string_view reason;
};

// Registered types that no scene or template holds yet, each with the reason. A type placed later
// must leave this list (the test says so).
constexpr Unplaced kNotInTheWorld[] = {
    {"AdmobManager", "banner identifiers only: no banner is shown by the headless host"},
    {"AdsManager", "the reward-video player of the maker's unlock panel is not authored yet"},
    {"MovieRewardADManager", "the reward-video panel of the maker is not authored yet"},
    {"CanvasObjRotate", "world labels facing the camera: none is authored yet"},
    {"CanvasSortNum", "no canvas needs an authored drawing order yet"},
    {"CanvasUIRedrawManager", "no language-dependent image is authored yet"},
    {"LocalizeUI", "no language-dependent sprite or image is authored yet"},
    {"UIAnimation", "no interface pulse is authored yet"},
    {"UIHue", "no hue-shifted interface image is authored yet"},
    {"DebugDVisible", "the debug overlay is not part of the world's canvas"},
    {"Volume", "no mixer control is bound in the scenes yet"},
    {"ChangeBgmOnDamage", "battle music on damage: no event enemy is placed yet"},
    {"CharacterActiveManager", "bodies are brought up by the roster; no list of bodies is authored yet"},
    {"CharacterPointManager", "the pool of out-of-sight stand-ins is not authored yet"},
    {"IsRenderedDummy", "out-of-sight stand-ins come with CharacterPointManager"},
    {"IsRenderedFace", "the NPC body templates carry no face probe yet"},
    {"IsRenderedWeaponDelete", "the weapon pickups carry no render probe"},
    {"IsRenderEnableON", "no rotating prop is placed yet"},
    {"AnimeRotate", "no rotating prop is placed yet"},
    {"ChatChange", "no character's greeting override is authored yet"},
    {"HealthMonitor", "the played body's health bar is not authored yet"},
    {"ParticleKiller", "no one-shot effect that removes itself is placed yet"},
    {"ParticleParentSetStartTrigger", "no effect started by the player's steps is placed yet"},
    {"Generic", "named animation abilities: the bodies use GenericAnime"},
    {"Grenade", "thrown objects come with the fights, first forms"},
    {"SimpleTurret", "no turret is placed yet"},
    {"Enemy1", "the chaser belongs to the timed events, which place it"},
    {"EnemyReplaceTrigger", "the enemy swap volumes belong to the timed events, which place them"},
    {"ShopEnterTrigger", "no shop member is authored with an entrance to watch yet"},
    {"YuenchiSwitchSpeedTrigger", "the park rides' speed switch is a first form; no ride is placed yet"},
    {"PoseSet", "the passenger pose: no car with a passenger is placed yet"},
    {"SusiEatTrigger", "the sushi bar's served place comes with the shops"},
    {"SpringManager", "hair and cloth bones belong to the made avatars, built at run time by the maker"},
    {"YureManager", "hair and cloth bones belong to the made avatars, built at run time by the maker"},
    {"LikeManager", "a marker without state on liking set-ups; LikeSet needs none"},
    {"LoveFaceHot", "the blush effect under a head is not in the body templates yet"},
    {"MobWayPointSearch", "nothing sends a mob along the school entrance path yet"},
    {"HidebyOS", "no object of the world is left out on the device's system alone"},
    {"OnUpdateUnVisible", "CharacterUnActiveOnStart switches the bodies off that start off"},
};

// The test data directory lies two levels below the source root, so two steps up reach it. The
// path is fixed at build time through the macro.
fs::path SourceRoot() {
    return fs::path(KV_TEST_DATA_DIR).parent_path().parent_path();
}

// The environment variable wins over the assets next to the sources, so the same test can check
// another asset tree without a rebuild.
fs::path AssetRoot() {
    const char* env = std::getenv("KV_ASSETS");
    return env ? fs::path(env) : SourceRoot() / "assets";
}

// Reads the bytes unchanged. A file that cannot be opened gives an empty string and no error at
// this point, so the caller has to notice it.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Types named by "components" entries anywhere in the value.
void CollectTypes(const engine::Value& v, std::set<std::string>& out) {
    // Arrays carry no types themselves, but the objects inside them may.
    if (v.isArray()) {
        for (const engine::Value& item : v.items()) CollectTypes(item, out);
        return;
    }
    // Strings, numbers and other plain values end the recursion.
    if (!v.isObject()) return;
    for (const engine::Value& c : v.get("components").items())
        if (c.get("type").isString()) out.insert(c.get("type").asString());
    // The components entries have just been read and are not searched further, so a "type" inside
    // a component's own data does not count as a use. All other members are followed, which
    // reaches nested children at any depth.
    for (const auto& [key, value] : v.members())
        if (key != "components") CollectTypes(value, out);
}

// Merges both content directories into one set, so a type used many times counts once. A file that
// does not parse is reported and the walk goes on; the function returns a value, so the fatal
// ASSERT macros cannot be used in it.
std::set<std::string> TypesInContent() {
    std::set<std::string> used;
    for (const char* dir : {"scenes", "resources"}) {
        for (const auto& e : fs::recursive_directory_iterator(AssetRoot() / dir)) {
            if (e.path().extension() != ".json") continue;
            engine::Value v;
            std::string error;
            EXPECT_TRUE(engine::Value::Parse(ReadFile(e.path()), v, error)) << e.path() << ": " << error;
            CollectTypes(v, used);
        }
    }
    return used;
}

// The component types registered by the game's sources, with the file that registers each.
std::vector<std::pair<std::string, std::string>> GameTypes() {
    // Works on the source text, not on compiled code: a macro written inside a comment would be
    // found as well, and a name with a namespace in front would not match. It is static so that
    // the pattern is compiled once.
    static const std::regex kRegister(R"(KV_REGISTER_COMPONENT\((\w+)\))");
    std::vector<std::pair<std::string, std::string>> found;
    for (const auto& e : fs::recursive_directory_iterator(SourceRoot() / "game")) {
        if (e.path().extension() != ".cpp") continue;
        const std::string text = ReadFile(e.path());
        for (auto m = std::sregex_iterator(text.begin(), text.end(), kRegister); m != std::sregex_iterator(); ++m)
            found.emplace_back((*m)[1].str(), fs::relative(e.path(), SourceRoot()).string());
    }
    return found;
}

// A type counts as used when the content names it or something derived from it. A base class that
// is never placed itself therefore passes as soon as one of its subclasses is in a scene. Names
// unknown to the registry are passed over.
bool UsedThroughDerived(const engine::ComponentType& type, const std::set<std::string>& used) {
    for (const std::string& name : used) {
        const engine::ComponentType* t = engine::ComponentType::Find(name);
        if (t && t->isA(type)) return true;
    }
    return false;
}

// Returns a pointer into the static table, which stays valid, or null for a type that has no
// exception.
const Unplaced* Listed(std::string_view type) {
    for (const Unplaced& u : kNotInTheWorld)
        if (u.type == type) return &u;
    return nullptr;
}

TEST(ContentUseTest, EveryRegisteredGameTypeIsInSomeSceneOrTemplateOrListedWithItsReason) {
    const std::set<std::string> used = TypesInContent();
    const auto types = GameTypes();
    // A wrong source root or a changed macro name would leave the list short or empty, and the
    // loop below would then pass without checking anything.
    ASSERT_GT(types.size(), 100u);
    for (const auto& [name, file] : types) {
        const engine::ComponentType* type = engine::ComponentType::Find(name);
        // Fatal, because the type is dereferenced on the next line.
        ASSERT_NE(type, nullptr) << name << " (" << file << ") is not registered";
        const bool inWorld = UsedThroughDerived(*type, used);
        const Unplaced* listed = Listed(name);
        // The list is checked in both directions: a listed type must be absent from the content
        // and an unlisted one must be present, so the table cannot quietly go out of date.
        if (listed) {
            EXPECT_FALSE(inWorld) << name << " is in the content now: take it off the list (" << listed->reason << ")";
        } else {
            EXPECT_TRUE(inWorld) << name << " (" << file << ") is registered but no scene or template uses it";
        }
    }
    // The loop above visits only names found in the sources. An entry whose type was renamed or
    // removed would never be looked at there, so each entry is also checked against the registry.
    for (const Unplaced& u : kNotInTheWorld) EXPECT_NE(engine::ComponentType::Find(u.type), nullptr) << u.type;
}

// The objects the world manager applies a visibility flag of an area volume to (none for a flag that
// nothing reads).
Objects ShownBy(const SystemManager& w, std::string_view area) {
    // Names are compared exactly. One that matches no branch falls through to the empty list at
    // the end, which makes the volume test fail for it.
    if (area == "SchlTukueIsuSet1_1") return {w.Mesh_SchlTukueIsuSet1_1};
    if (area == "SchlTukueIsuSet1_2") return {w.Mesh_SchlTukueIsuSet1_2};
    if (area == "SchlTukueIsuSet2_1") return {w.Mesh_SchlTukueIsuSet2_1};
    if (area == "SchlTukueIsuSet2_2") return {w.Mesh_SchlTukueIsuSet2_2};
    if (area == "SchlTukueIsuSet3_1") return {w.Mesh_SchlTukueIsuSet3_1};
    if (area == "SchlTukueIsuSet3_2") return {w.Mesh_SchlTukueIsuSet3_2};
    if (area == "SchlTukueIsuSetLOD1") return {w.Mesh_SchlTukueIsuSetLOD1};
    if (area == "SchlPoolCaustic") return {w.SchlPoolCaustic};
    if (area == "HomeAoiKagu") return {w.Mesh_HomeAoiKagu};
    if (area == "HomeBokuKagu") return {w.Mesh_HomeBokuKagu};
    if (area == "HomeChildrenKagu") return {w.Mesh_HomeChildrenKagu};
    if (area == "SusiyaNaka") return {w.Mesh_SusiyaNaka, w.Mesh_SusiSet, w.Human_Susiya1};
    if (area == "YuenchiAtt") {
        Objects park{w.Mesh_JetCoaster, w.Mesh_FreeFallCage, w.Mesh_FreeFallNoriba, w.Mesh_CoffeeCupDodai};
        // The staff are a list of their own in the world manager and are added to the four fixed
        // parts, so one remaining member of staff is enough for this area to count.
        park.insert(park.end(), w.Human_YuenchiStaff.begin(), w.Human_YuenchiStaff.end());
        return park;
    }
    if (area == "GymDoor") return {w.Mesh_GymDoor, w.Mesh_GymNaka1FKaguSyomei};
    // GaParentObj belongs to both convenience areas. The digit comes from the volume's num, so any
    // number other than 1 or 2 finds no branch.
    if (area == "Convenience1") return {w.GaParentObj};
    if (area == "Convenience2") {
        Objects store{w.Mesh_ConvenienceTennai, w.Human_Conveni1, w.ConvenienceOdenYuge, w.GaParentObj};
        store.insert(store.end(), w.Obj_ConSyohinsA.begin(), w.Obj_ConSyohinsA.end());
        store.insert(store.end(), w.Obj_ConSyohinsB.begin(), w.Obj_ConSyohinsB.end());
        return store;
    }
    return {};
}

// One live reference is enough and an empty list gives false. An area that has lost some of its
// objects still passes; it fails only when none is left.
bool AnyLive(const Objects& objects) {
    for (const auto& o : objects)
        if (o) return true;
    return false;
}

TEST(ContentUseTest, EveryAreaVolumeOfTheWorldHasAnObjectItShowsOrHides) {
    // The engine is held until the end of the test because the world pointer and the volume
    // pointers gathered below all refer to objects of its scene.
    auto e = std::make_unique<engine::Engine>();
    ASSERT_NE(e->scenes().LoadNow("wkarstvale"), nullptr);
    const SystemManager* world = SystemManager::Instance();
    ASSERT_NE(world, nullptr);
    std::vector<std::pair<std::string, std::string>> volumes;  // path, area
    std::vector<game::EnterArea*> named;
    e->FindObjectsOfType(named, true);
    // Three kinds of volume are brought to one form, a path and an area name. This kind carries
    // its name as a field, the gym door gets a fixed one, and the convenience store builds its
    // name from a number, such as "Convenience2".
    for (const game::EnterArea* v : named) volumes.emplace_back(v->gameObject().path(), v->AreaName);
    std::vector<game::EnterAreaGymDoor*> gym;
    e->FindObjectsOfType(gym, true);
    for (const game::EnterAreaGymDoor* v : gym) volumes.emplace_back(v->gameObject().path(), "GymDoor");
    std::vector<game::EnterAreaConvenienceHitColliders*> store;
    e->FindObjectsOfType(store, true);
    for (const game::EnterAreaConvenienceHitColliders* v : store)
        volumes.emplace_back(v->gameObject().path(), "Convenience" + std::to_string(v->num));
    // The exact number guards the search itself, since a volume that is not found would never be
    // checked below. It has to be adjusted when a volume is added to the scene or removed. The
    // check is not fatal, so the volumes that were found are still examined.
    EXPECT_EQ(volumes.size(), 16u);
    for (const auto& [path, area] : volumes)
        EXPECT_TRUE(AnyLive(ShownBy(*world, area))) << "the area volume " << path << " (" << area << ") shows nothing";
}

}  // namespace
