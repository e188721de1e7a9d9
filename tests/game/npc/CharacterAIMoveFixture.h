#pragma once
// A small walking world for the movement tests: a 40 m floor (top at y 0) with a wall across x = 5
// (z -6..6), both in the physics world and in the nav mesh, the world manager (no camera, so its
// own per-frame work stays still and the player's position is set by hand), point markers, and NPC
// bodies whose behaviour component is switched off: the tests call the movement steps themselves,
// one per fixed step, and tick the engine by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavBuildGeometry.h"
#include "engine/nav/NavBuildSettings.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/CharacterStatus.h"
#include "game/character/rig/AIAgent.h"
#include "game/character/rig/Health.h"
#include "game/character/rig/RigidbodyCharacterController.h"
#include "game/core/SoundManager.h"
#include "game/core/SystemManager.h"
#include "game/npc/CharacterAI.h"

namespace movetest {

using engine::Vec3;
using game::CharacterAI;

constexpr float kStep = 0.02f;  // one fixed step per frame

class MoveFixture : public ::testing::Test {
protected:
    MoveFixture() {
        engine::Log::ClearRecent();
        engine::GameObject* soundObj = engine_.CreateGameObject("SoundManager");
        auto* mixer = soundObj->AddComponent<engine::AudioMixer>();
        mixer->parameters = {{"BGMVolume", 0}, {"SEVolume", 0}, {"VoiceVolume", 0}};
        soundObj->AddComponent<game::SoundManager>()->m_AudioMixer = engine::Ref<engine::AudioMixer>(mixer);
        sm = engine_.CreateGameObject("SystemManager")->AddComponent<game::SystemManager>();
        SetPlayer({100, 0, 100});

        Box("Floor", {0, -0.5f, 0}, {20, 0.5f, 20});
        Box("Wall", {5, 1.5f, 0}, {0.25f, 1.5f, 6});
        engine::NavBuildGeometry g;
        g.AppendBox({0, -0.5f, 0}, {20, 0.5f, 20}, engine::Quat(1, 0, 0, 0), engine::NavMesh::kWalkable);
        g.AppendBox({5, 1.5f, 0}, {0.25f, 1.5f, 6}, engine::Quat(1, 0, 0, 0), engine::NavMesh::kNotWalkable);
        engine::NavBuildSettings s;
        s.agentRadius = 0.3f;
        s.agentHeight = 1.8f;
        engine_.system<engine::NavSystem>()->UseMesh(engine::NavMeshBuilder::Build(g, s));
        engine_.StepFrames(1, kStep);
    }

    void Box(const std::string& name, const Vec3& centre, const Vec3& half) {
        engine::GameObject* go = engine_.CreateGameObject(name);
        go->transform().setPosition(centre);
        go->AddComponent<engine::BoxCollider>()->size = half * 2.0f;
    }

    void SetPlayer(const Vec3& p) {
        sm->Mx = p.x;
        sm->My = p.y;
        sm->Mz = p.z;
    }

    engine::Transform* Point(const Vec3& at) {
        engine::GameObject* go = engine_.CreateGameObject("Point" + std::to_string(points_++));
        go->transform().setPosition(at);
        return &go->transform();
    }

    // An NPC body: rigid body, capsule, nav agent and its bridge, health, record, a model child and
    // the behaviour component (switched off). With `controller` the character controller steers it;
    // without, the body is moved kinematically or by its agent.
    CharacterAI* Npc(const Vec3& at, bool controller = false, bool agentOn = false) {
        engine::GameObject* go = engine_.CreateGameObject("Npc" + std::to_string(npcs_++));
        go->transform().setPosition(at);
        auto* body = go->AddComponent<engine::Rigidbody>();
        body->mass = 60;
        body->constraints = engine::RigidbodyConstraints::FreezeRotation;
        auto* capsule = go->AddComponent<engine::CapsuleCollider>();
        capsule->center = {0, 0.9f, 0};
        capsule->radius = 0.3f;
        capsule->height = 1.8f;
        auto* agent = go->AddComponent<engine::NavMeshAgent>();
        agent->radius = 0.3f;
        agent->height = 1.8f;
        agent->speed = 3;
        agent->setEnabled(agentOn);
        auto* bridge = go->AddComponent<game::PlayerRig::AIAgent>();
        auto* health = go->AddComponent<game::PlayerRig::Health>();
        health->m_CurrentHealth = 100;
        go->AddComponent<game::CharacterStatus>()->ID = -1;
        game::PlayerRig::RigidbodyCharacterController* cc = nullptr;
        if (controller) cc = go->AddComponent<game::PlayerRig::RigidbodyCharacterController>();
        engine::GameObject* mesh = engine_.CreateGameObject("Mesh");
        mesh->transform().SetParent(&go->transform(), false);
        auto* ai = go->AddComponent<CharacterAI>();
        ai->setEnabled(false);
        ai->m_Rigidbody = body;
        ai->m_CapsuleCollider = capsule;
        ai->m_Agent = agent;
        ai->m_naveMeshAgentBridge = bridge;
        ai->m_Health = health;
        ai->m_RigidbodyCC = cc;
        ai->Mesh = mesh;
        ai->Speed = 0.5f;
        ai->LoopControl = false;
        ai->LoopControlBai = 1;
        return ai;
    }

    void Patrol(CharacterAI& ai, CharacterAI::PatrolMode mode, std::vector<engine::Transform*> at, bool loop) {
        CharacterAI::TransformList list;
        for (engine::Transform* t : at) list.emplace_back(t);
        ai.PatrolPoint = game::SharedData<CharacterAI::TransformList>::Make(std::move(list));
        ai.isPatrolMode = mode;
        ai.PatrolLoop = loop;
        ai.Patrol = true;
        ai.PatrolEnd = false;
        ai.isPatroled = -1;
        ai.isMoveMode = CharacterAI::MoveMode::Goto;
    }

    // Runs the patrol step once per fixed step; stops early when `done` holds.
    template <typename F>
    bool PatrolUntil(CharacterAI& ai, F done, float seconds) {
        for (float t = 0; t < seconds; t += kStep) {
            ai.PatrolStep();
            engine_.Step(kStep);
            if (done()) return true;
        }
        return false;
    }
    template <typename F>
    bool PursueUntil(CharacterAI& ai, F done, float seconds) {
        for (float t = 0; t < seconds; t += kStep) {
            ai.AllMove();
            engine_.Step(kStep);
            if (done()) return true;
        }
        return false;
    }

    static float SqrDistance(const Vec3& a, const Vec3& b) {
        const Vec3 d = a - b;
        return glm::dot(d, d);
    }
    static float FlatDistance(const Vec3& a, const Vec3& b) { return glm::length(engine::Vec2(a.x - b.x, a.z - b.z)); }

    engine::Engine engine_;
    game::SystemManager* sm = nullptr;
    int points_ = 0;
    int npcs_ = 0;
};

}  // namespace movetest
