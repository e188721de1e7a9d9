// The runner's `npc ID` and the NPC segment of the status line.
#include "engine/core/ScriptCommands.h"
#include "game/character/CharacterStatus.h"
#include "game/npc/NpcCensus.h"
#include "game/npcworld/NpcWorldFixture.h"

namespace npcworld {
namespace {

// Calls the registered command directly, without the runner. The returned string is the error,
// empty on success, and the answer goes to out. A command that is not registered comes back as an
// error text, so the caller's comparison fails readably instead of calling through null.
std::string RunNpc(const std::vector<std::string>& args, std::string& out) {
    const engine::ScriptCommand* cmd = engine::FindScriptCommand("npc");
    if (!cmd) return "no npc command";
    return (*cmd)(args, out);
}

class NpcCommandTest : public NpcWorldTest {
protected:
    // A template body with an ID and a name built from it, so 42 gives "Student42". If the
    // template cannot be loaded the body comes back with null members, which is why callers assert
    // on ai before using it.
    Body Student(int id, const Vec3& at) {
        Body b = Npc(at);
        if (!b.go) return b;
        auto* status = b.go->GetComponent<game::CharacterStatus>();
        status->ID = id;
        status->Name = "Student" + std::to_string(id);
        return b;
    }
};

TEST_F(NpcCommandTest, ShowsModesTargetRoomVisibilityAndDetail) {
    Body b = Student(42, {0, 0, 0});
    ASSERT_NE(b.ai, nullptr);
    GameObject* seat = engine_.CreateGameObject("Seat42");
    seat->transform().setPosition({1, 0, 5});
    // The behaviour component rests in this fixture, so the modes written here are still the ones
    // reported after the frames.
    b.ai->isPurposeMode = game::CharacterAI::PurposeMode::Teacher;
    b.ai->isMoveMode = game::CharacterAI::MoveMode::Goto;
    b.ai->isActionMode = game::CharacterAI::ActionMode::Sit;
    b.ai->isRoom = game::CharacterAI::Room::Rika;
    b.ai->Agent_Target = &seat->transform();
    Frames(2);

    std::string out;
    ASSERT_EQ(RunNpc({"42"}, out), "");
    // Most of the searched texts end in a newline, which pins the value to the end of its line:
    // "move Goto" followed by anything more would not match. The detail line is left open because
    // more may follow the word.
    EXPECT_NE(out.find("npc 42 \"Student42\""), std::string::npos) << out;
    EXPECT_NE(out.find("purpose Teacher\n"), std::string::npos) << out;
    EXPECT_NE(out.find("move Goto\n"), std::string::npos) << out;
    EXPECT_NE(out.find("action Sit\n"), std::string::npos) << out;
    EXPECT_NE(out.find("target Seat42 [1.00, 0.00, 5.00]\n"), std::string::npos) << out;
    EXPECT_NE(out.find("timetable none\n"), std::string::npos) << out;
    EXPECT_NE(out.find("room Rika\n"), std::string::npos) << out;
    EXPECT_NE(out.find("visible on screen\n"), std::string::npos) << out;
    EXPECT_NE(out.find("detail full"), std::string::npos) << out;

    Hide();
    // Emptied so that the second answer is searched on its own, without lines from the first.
    out.clear();
    ASSERT_EQ(RunNpc({"42"}, out), "");
    EXPECT_NE(out.find("visible off screen\n"), std::string::npos) << out;
    EXPECT_NE(out.find("detail frozen"), std::string::npos) << out;
    EXPECT_NE(out.find("state in the scene\n"), std::string::npos) << out;
}

TEST_F(NpcCommandTest, ASwitchedOffBodyIsStillFoundAndSaysWhy) {
    Body b = Student(42, {0, 0, 0});
    ASSERT_NE(b.ai, nullptr);
    Frames(1);
    // Two separate facts feed the state line: the object being inactive makes it "switched off",
    // and this flag supplies the reason.
    b.ai->isSleepDiss = true;
    b.go->SetActive(false);
    std::string out;
    ASSERT_EQ(RunNpc({"42"}, out), "");
    EXPECT_NE(out.find("npc 42 \"Student42\""), std::string::npos) << out;
    EXPECT_NE(out.find("state switched off: sent away for the night\n"), std::string::npos) << out;

    // Another body of the same ID in the scene is the one answered for.
    ASSERT_NE(Student(42, {3, 0, 0}).ai, nullptr);
    out.clear();
    ASSERT_EQ(RunNpc({"42"}, out), "");
    EXPECT_NE(out.find("state in the scene\n"), std::string::npos) << out;
}

TEST_F(NpcCommandTest, BadOrUnknownIdIsAClearError) {
    // A character with ID 7 exists, so "7 8" fails for its argument count and "7x" for its
    // trailing letter, not for want of a match.
    Student(7, {0, 0, 0});
    const struct {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {{{}, "usage: npc ID"},
                 {{"7", "8"}, "usage: npc ID"},
                 {{"seven"}, "npc: the ID must be a whole number, got seven"},
                 {{"7x"}, "npc: the ID must be a whole number, got 7x"},
                 {{"99"}, "npc: no character with ID 99 has a behaviour component"}};
    for (const auto& c : cases) {
        std::string out;
        EXPECT_EQ(RunNpc(c.args, out), c.error);
        // A failed command must leave no half-written answer behind.
        EXPECT_TRUE(out.empty());
    }
}

TEST_F(NpcCommandTest, StatusSegmentCountsNpcsPerMoveModeAndOnScreen) {
    // With nobody to count the segment stops after the number, without the list of modes or the
    // other counts.
    EXPECT_EQ(game::NpcCensus::StatusText(), "npcs 0");
    Body a = Student(1, {-2, 0, 0});
    Body b = Student(2, {2, 0, 0});
    Body c = Student(3, {0, 0, 2});
    a.ai->isMoveMode = game::CharacterAI::MoveMode::Goto;
    b.ai->isMoveMode = game::CharacterAI::MoveMode::Goto;
    c.ai->isMoveMode = game::CharacterAI::MoveMode::Idle;
    Frames(2);
    EXPECT_EQ(game::NpcCensus::StatusText(),
              "npcs 3 (Idle 1, Goto 2), on screen 3, seated 0, eating 0, gone to sleep 0, fighting 0, fleeing 0, escorting 0");
    // Only the on-screen count drops, from 3 to 0; unseen bodies are still counted under their
    // modes.
    Hide();
    EXPECT_EQ(game::NpcCensus::StatusText(),
              "npcs 3 (Idle 1, Goto 2), on screen 0, seated 0, eating 0, gone to sleep 0, fighting 0, fleeing 0, escorting 0");
}

}  // namespace
}  // namespace npcworld
