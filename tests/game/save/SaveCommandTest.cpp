// The runner's `save`: it presses the touch rig's save button, which the world manager's frame step
// reads, and runs frames until the save routine has ended.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SaveWorldFixture.h"
#include "engine/core/ScriptCommands.h"
#include "engine/render/Camera.h"
#include "support/WorldDriver.h"

namespace save_test {

namespace {

// Runs the registered save command against the fixture's world and checks its report, its error
// and the save counters. Run returns the command's error, empty on success, and fills out with the
// report. A save goes through only after StepTheWorld has added a camera and a driver, because the
// command needs a world step to act on the button.
class SaveCommandTest : public SaveWorldFixture {
protected:
    std::string Run(const std::vector<std::string>& args, std::string& out) {
        const engine::ScriptCommand* save = engine::FindScriptCommand("save");
        if (!save) return "no command";
        return (*save)(args, out);
    }

    void StepTheWorld() {
        engine::GameObject* cam = Obj("Main Camera");
        cam->setTag(engine::Camera::kMainCameraTag);
        world->m_Camera = engine::Ref<engine::Camera>(cam->AddComponent<engine::Camera>());
        Obj("Driver")->AddComponent<kvtest::WorldDriver>()->world = engine::Ref<game::SystemManager>(world);
        Frames(1);
    }
};

TEST_F(SaveCommandTest, TheSaveButtonSavesTheGameAndTheCommandWaitsForTheRoutine) {
    StepTheWorld();
    Status(kBoyId)->Money = 4321;
    std::string out;
    EXPECT_EQ(Run({}, out), "");
    EXPECT_EQ(save->SavesCommitted, 1);
    // No character was queued here, so the two records are those of the playable boy and girl,
    // which a save adds itself.
    EXPECT_NE(out.find("saved 2 records"), std::string::npos) << out;
    EXPECT_EQ(engine::Time::timeScale(), 1) << "the button stops time and the routine gives it back";

    Restart(true);
    EXPECT_EQ(Status(kBoyId)->Money, 4321);
}

TEST_F(SaveCommandTest, TheCommandSaysWhyNothingWasSaved) {
    std::string out;
    EXPECT_EQ(Run({"now"}, out), "usage: save");
    EXPECT_NE(Run({}, out).find("not taken up"), std::string::npos) << "no world step reads the button here";
    EXPECT_EQ(save->SavesCommitted, 0);

    StepTheWorld();
    // The world is stepping by now, so this error comes from the save stopping at the key.
    save->AbortNextSaveAtKey("SavedStatus_Slot0");
    EXPECT_NE(Run({}, out).find("previous save is kept"), std::string::npos);
    EXPECT_TRUE(out.empty()) << out;
}

}  // namespace
}  // namespace save_test
