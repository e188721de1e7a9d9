#pragma once
// A small world for the message, money and counter tests: the sound, save and text services, the
// player's body with its record, the world manager with its message box and event banner, and a
// driver that runs the manager's per-frame work (the test camera has no third-person camera).
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/character/CharacterStatus.h"
#include "game/character/rig/Health.h"
#include "game/core/Localize.h"
#include "game/core/SaveGameManager.h"
#include "game/core/SoundManager.h"
#include "game/core/SystemManager.h"
#include "game/ui/CanvasInfoManager.h"
#include "support/WorldDriver.h"

namespace messages_test {

class MessagesFixture : public ::testing::Test {
protected:
    MessagesFixture() {
        game::SystemManager::FrameCnt = 0;
        engine::GameObject* soundObj = engine_.CreateGameObject("SoundManager");
        auto* mixer = soundObj->AddComponent<engine::AudioMixer>();
        mixer->parameters = {{"BGMVolume", 0}, {"SEVolume", 0}, {"VoiceVolume", 0}};
        sound = soundObj->AddComponent<game::SoundManager>();
        sound->m_AudioMixer = engine::Ref<engine::AudioMixer>(mixer);
        save = engine_.CreateGameObject("SaveGameManager")->AddComponent<game::SaveGameManager>();
        texts = engine_.CreateGameObject("Localize")->AddComponent<game::Localize>();
        texts->word = {{"Got Yen1", "Got ", "￥"}, {"Got Yen2", " yen", "を手に入れた"}};
        texts->RebuildIndexes();

        player = MakeCharacter("Player", 8);
        player->setTag("Player");
        status = player->GetComponent<game::CharacterStatus>();

        box = engine_.CreateGameObject("Message");
        box->SetActive(false);
        boxText = engine_.CreateGameObject("MessageText")->AddComponent<engine::Text>();
        banner = engine_.CreateGameObject("CanvasEventNotice");
        banner->SetActive(false);
        bannerText = engine_.CreateGameObject("EventNoticeText")->AddComponent<engine::Text>();
        gameSetting = engine_.CreateGameObject("CanvasGameSetting");
        systemSetting = engine_.CreateGameObject("CanvasSystemSetting");

        sm = engine_.CreateGameObject("SystemManager")->AddComponent<game::SystemManager>();
        sm->m_Character = player;
        sm->m_Message = box;
        sm->m_MessageText = boxText;
        sm->m_CanvasEventNotice = banner;
        sm->m_EventNoticeText = bannerText;
        sm->m_CanvasGameSetting = gameSetting;
        sm->m_CanvasSystemSetting = systemSetting;
        engine_.CreateGameObject("Driver")->AddComponent<kvtest::WorldDriver>()->world = sm;
        Frames(1);                   // start steps: the settings panels are hidden, the player's record is linked
        engine::Log::ClearRecent();  // the start's own complaints (no third-person camera) are not the test's
    }

    ~MessagesFixture() override {
        engine::Time::setTimeScale(1);
        game::SystemManager::FrameCnt = 0;
    }

    void Frames(int n = 1, float seconds = 1.0f / 60.0f) { engine_.StepFrames(n, seconds); }

    // A character body with its record and health (alive).
    engine::GameObject* MakeCharacter(const std::string& name, int id) {
        engine::GameObject* go = engine_.CreateGameObject(name);
        go->AddComponent<game::CharacterStatus>()->ID = id;
        go->AddComponent<game::PlayerRig::Health>()->m_CurrentHealth = 100;
        return go;
    }

    game::CanvasInfoManager* MakeInfoPanel() {
        engine::GameObject* go = engine_.CreateGameObject("CanvasInfo");
        go->SetActive(false);  // fields first, then the creation step
        auto* info = go->AddComponent<game::CanvasInfoManager>();
        info->Text_Enemy = engine_.CreateGameObject("TextEnemy")->AddComponent<engine::Text>();
        info->Text_Friend = engine_.CreateGameObject("TextFriend")->AddComponent<engine::Text>();
        info->Text_Pop = engine_.CreateGameObject("TextPop")->AddComponent<engine::Text>();
        info->Text_Lover = engine_.CreateGameObject("TextLover")->AddComponent<engine::Text>();
        info->Text_Dead = engine_.CreateGameObject("TextDead")->AddComponent<engine::Text>();
        info->ImageDead = engine_.CreateGameObject("ImageDead");
        info->MessageProcessing = engine_.CreateGameObject("MessageProcessing");
        info->MessageProcessing->SetActive(false);
        go->SetActive(true);
        return info;
    }

    // How many requests for the effect wait in the sound service's queue (started on the next frame).
    int QueuedSe(const char* clip) const {
        const int index = sound->GetSeIndex(clip);
        int n = 0;
        for (int32_t queued : sound->seRequestQueue)
            if (queued == index) ++n;
        return n;
    }

    engine::Engine engine_;
    game::SoundManager* sound = nullptr;
    game::SaveGameManager* save = nullptr;
    game::Localize* texts = nullptr;
    engine::GameObject* player = nullptr;
    game::CharacterStatus* status = nullptr;
    engine::GameObject* box = nullptr;
    engine::Text* boxText = nullptr;
    engine::GameObject* banner = nullptr;
    engine::Text* bannerText = nullptr;
    engine::GameObject* gameSetting = nullptr;
    engine::GameObject* systemSetting = nullptr;
    game::SystemManager* sm = nullptr;
};

}  // namespace messages_test
