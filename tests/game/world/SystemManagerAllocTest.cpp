// The world manager's per-frame step allocates nothing once running: two whole cycles of the frame
// slots (clock line, chimes, music, phases, scheduler, buttons, visibility) are counted.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/character/CharacterStatus.h"
#include "game/core/SaveGameManager.h"
#include "game/core/SoundManager.h"
#include "game/core/SystemManager.h"

#include "support/CountingAllocator.h"

using kvtest::g_allocations;

namespace {

TEST(SystemManagerAllocTest, TheSteadyFrameAllocatesNothing) {
    engine::Engine engine;
    engine::GameObject* soundObj = engine.CreateGameObject("SoundManager");
    auto* mixer = soundObj->AddComponent<engine::AudioMixer>();
    mixer->parameters = {{"BGMVolume", 0}, {"SEVolume", 0}, {"VoiceVolume", 0}};
    soundObj->AddComponent<game::SoundManager>()->m_AudioMixer = engine::Ref<engine::AudioMixer>(mixer);
    engine.CreateGameObject("SaveGameManager")->AddComponent<game::SaveGameManager>();
    engine::GameObject* player = engine.CreateGameObject("Player");
    player->AddComponent<game::CharacterStatus>();
    player->transform().setPosition({100, 0, 95});
    engine::GameObject* camObj = engine.CreateGameObject("Main Camera");
    camObj->setTag(engine::Camera::kMainCameraTag);
    auto* camera = camObj->AddComponent<engine::Camera>();
    auto* clock = engine.CreateGameObject("TimeText")->AddComponent<engine::Text>();
    auto* sm = engine.CreateGameObject("SystemManager")->AddComponent<game::SystemManager>();
    sm->m_Character = player;
    sm->m_Camera = camera;
    sm->m_CanvasTimeText = clock;
    sm->GameTime = 36000;
    engine.StepFrames(1);

    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            engine.StepFrames(1);
            sm->FrameStep();
        }
    };
    frames(70);  // warm up: the first clock lines, the music, the view distance settling
    const long before = g_allocations.load();
    ASSERT_GT(before, 0);  // the counter sees the program's allocations
    frames(62);
    EXPECT_EQ(g_allocations.load() - before, 0);
}

}  // namespace
