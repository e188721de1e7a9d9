#pragma once
// A small world for the status-record tests: the sound service, the save service, the world manager
// (no camera, so its own per-frame work and clock stay still), the text service with the few texts
// the record posts, the player's body and one student with a behaviour component and health. The
// store is in memory; the tests call the operations and tick the engine by hand.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/character/CharacterStatus.h"
#include "game/character/rig/Health.h"
#include "game/core/Localize.h"
#include "game/core/SaveGameManager.h"
#include "game/core/SoundManager.h"
#include "game/core/SystemManager.h"
#include "game/npc/CharacterAI.h"

namespace character_test {

class StatusFixture : public ::testing::Test {
protected:
    static constexpr int kPlayerId = 0;
    static constexpr int kStudentId = 5;

    StatusFixture() {
        engine::Log::ClearRecent();
        game::SystemManager::FrameCnt = 0;
        engine::GameObject* soundObj = engine_.CreateGameObject("SoundManager");
        auto* mixer = soundObj->AddComponent<engine::AudioMixer>();
        mixer->parameters = {{"BGMVolume", 0}, {"SEVolume", 0}, {"VoiceVolume", 0}};
        soundObj->AddComponent<game::SoundManager>()->m_AudioMixer = engine::Ref<engine::AudioMixer>(mixer);

        texts = engine_.CreateGameObject("Localize")->AddComponent<game::Localize>();
        texts->word = {{"Itembox is full.", "The item box is full.", ""},
                       {"Intelligence", "Intelligence ", ""},
                       {"お守り(好感度増加)", "Charm (likability)", ""},
                       {"の効果が切れた！", "has worn off!", ""}};
        texts->RebuildIndexes();

        saves = engine_.CreateGameObject("SaveGameManager")->AddComponent<game::SaveGameManager>();
        sm = engine_.CreateGameObject("SystemManager")->AddComponent<game::SystemManager>();

        player = MakeCharacter("Player", kPlayerId, false);
        player->gameObject().setTag("Player");
        sm->m_Character = engine::Ref<engine::GameObject>(&player->gameObject());
        sm->m_CharacterStatus = engine::Ref<game::CharacterStatus>(player);
        sm->ChangeCharacter = {engine::Ref<engine::GameObject>(&player->gameObject())};
        // A banner already up keeps the notices queued where the tests read them.
        sm->m_CanvasEventNotice = engine::Ref<engine::GameObject>(engine_.CreateGameObject("Banner"));

        student = MakeCharacter("Student5", kStudentId, true);
        ai = student->gameObject().GetComponent<game::CharacterAI>();
        Frames(1);
    }

    // A character with health (full) and, when asked, a behaviour component.
    game::CharacterStatus* MakeCharacter(const std::string& name, int id, bool withAI) {
        engine::GameObject* go = engine_.CreateGameObject(name);
        auto* health = go->AddComponent<game::PlayerRig::Health>();
        health->m_CurrentHealth = health->m_MaxHealth;
        if (withAI) go->AddComponent<game::CharacterAI>();
        auto* status = go->AddComponent<game::CharacterStatus>();
        status->ID = id;
        return status;
    }

    void Frames(int n = 1) { engine_.StepFrames(n); }

    size_t Queued(const game::CharacterStatus* status) const {
        size_t n = 0;
        for (const auto& ref : saves->CStatusList)
            if (ref.get() == status) ++n;
        return n;
    }

    size_t MessagesContaining(const std::string& text) const {
        size_t n = 0;
        for (const std::string& line : sm->messtr)
            if (line.find(text) != std::string::npos) ++n;
        return n;
    }

    size_t NoticesContaining(const std::string& text) const {
        size_t n = 0;
        for (const std::string& line : sm->EventNoticeTxt)
            if (line.find(text) != std::string::npos) ++n;
        return n;
    }

    engine::Engine engine_;
    game::Localize* texts = nullptr;
    game::SaveGameManager* saves = nullptr;
    game::SystemManager* sm = nullptr;
    game::CharacterStatus* player = nullptr;
    game::CharacterStatus* student = nullptr;
    game::CharacterAI* ai = nullptr;
};

}  // namespace character_test
