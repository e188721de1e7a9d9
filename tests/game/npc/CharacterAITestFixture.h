#pragma once
// A small world for the behaviour component's own tests: the world manager without a camera (so its
// per-frame work stays still and the player's position and place are set by hand), the save service
// for the SkipAI setting, and NPC bodies with a rigid body, capsule, health, record, the "Mesh" and
// "root" children and the behaviour component, live from creation. One engine step is one physics step.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/CharacterStatus.h"
#include "game/character/rig/Health.h"
#include "game/core/SaveGameManager.h"
#include "game/core/SoundManager.h"
#include "game/core/SystemManager.h"
#include "game/npc/CharacterAI.h"
#include "game/npc/CharacterAI_Time.h"

namespace aitest {

using engine::Vec3;
using game::CharacterAI;
using Move = CharacterAI::MoveMode;
using Action = CharacterAI::ActionMode;
using Purpose = CharacterAI::PurposeMode;

constexpr float kStep = 0.02f;
// Outside every place box of the town: the place None.
const Vec3 kOpenGround{600, 0, 600};

class AIFixture : public ::testing::Test {
protected:
    AIFixture() {
        engine::Log::ClearRecent();
        game::SystemManager::FpsMinusDistance = 0;
        engine::GameObject* soundObj = engine_.CreateGameObject("SoundManager");
        auto* mixer = soundObj->AddComponent<engine::AudioMixer>();
        mixer->parameters = {{"BGMVolume", 0}, {"SEVolume", 0}, {"VoiceVolume", 0}};
        soundObj->AddComponent<game::SoundManager>()->m_AudioMixer = engine::Ref<engine::AudioMixer>(mixer);
        save = engine_.CreateGameObject("SaveGameManager")->AddComponent<game::SaveGameManager>();
        sm = engine_.CreateGameObject("SystemManager")->AddComponent<game::SystemManager>();
        SetPlayer(kOpenGround, game::SystemManager::PlaceID::None);
        engine_.StepFrames(1, kStep);
    }
    ~AIFixture() override { game::SystemManager::FpsMinusDistance = 0; }

    void SetPlayer(const Vec3& p, game::SystemManager::PlaceID place) {
        sm->Mx = p.x;
        sm->My = p.y;
        sm->Mz = p.z;
        sm->m_CharaPlace = place;
    }

    // An NPC with the given character ID; -1 is one that is never saved. Without `timetable` it has none.
    CharacterAI* Npc(int id, const Vec3& at = kOpenGround, Move authored = Move::None, bool timetable = false) {
        engine::GameObject* go = engine_.CreateGameObject("Npc" + std::to_string(npcs_++));
        go->transform().setPosition(at);
        auto* body = go->AddComponent<engine::Rigidbody>();
        body->mass = 60;
        body->useGravity = false;
        body->constraints = engine::RigidbodyConstraints::FreezeRotation;
        go->AddComponent<engine::CapsuleCollider>()->radius = 0.3f;
        go->AddComponent<game::PlayerRig::Health>()->m_CurrentHealth = 100;
        go->AddComponent<game::CharacterStatus>()->ID = id;
        if (timetable) go->AddComponent<game::CharacterAI_Time>();
        Child(*go, "Mesh");
        Child(*go, "root");
        auto* ai = go->AddComponent<CharacterAI>();
        ai->isMoveMode = authored;
        if (game::CharacterAI_Time* t = go->GetComponent<game::CharacterAI_Time>()) {
            t->m_CharaAI = ai;
            ai->m_CharacterAI_Time = t;
        }
        return ai;
    }

    engine::Transform* Point(const std::string& name, const Vec3& at) {
        engine::GameObject* go = engine_.CreateGameObject(name);
        go->transform().setPosition(at);
        return &go->transform();
    }

    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine_.Step(kStep);
    }

    static int LogCount(const std::string& text) {
        int n = 0;
        for (const engine::LogEntry& e : engine::Log::Recent())
            if (e.text.find(text) != std::string::npos) ++n;
        return n;
    }

    engine::Engine engine_;
    game::SystemManager* sm = nullptr;
    game::SaveGameManager* save = nullptr;

private:
    void Child(engine::GameObject& parent, const char* name) {
        engine::GameObject* child = engine_.CreateGameObject(name);
        child->transform().SetParent(&parent.transform(), false);
    }

    int npcs_ = 0;
};

}  // namespace aitest
