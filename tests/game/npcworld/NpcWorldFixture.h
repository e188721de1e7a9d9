#pragma once
// A small world for the off-screen tests: a walkable floor, one camera looking along +z at the origin,
// and NPC bodies made from the game's NPC body template. Switching the camera off takes every body
// out of view at the next frame.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/character/RagdollGenerater.h"
#include "game/character/rig/Health.h"
#include "game/character/rig/RigidbodyCharacterController.h"
#include "game/npc/CharacterAI.h"
#include "game/npc/IsRendered.h"

namespace npcworld {

using namespace engine;

inline constexpr const char* kWorld = R"({
  "name": "NpcWorldTest",
  "objects": [
    {"name": "Floor", "position": [0, -0.5, 0], "components": [
      {"type": "BoxCollider", "size": [40, 1, 40]},
      {"type": "NavWalkable", "agentRadius": 0.3, "agentHeight": 1.8}]},
    {"name": "Cam", "tag": "MainCamera", "position": [0, 1.6, -8], "components": [{"type": "Camera"}]}
  ]
})";

// One NPC body and what the probe switches.
struct Body {
    GameObject* go = nullptr;
    game::IsRendered* probe = nullptr;
    game::CharacterAI* ai = nullptr;
    Animator* animator = nullptr;
    game::PlayerRig::RigidbodyCharacterController* controller = nullptr;
    CapsuleCollider* capsule = nullptr;
    Rigidbody* rb = nullptr;
    NavMeshAgent* agent = nullptr;
    game::PlayerRig::Health* health = nullptr;
    game::RagdollGenerater* ragdoll = nullptr;
};

class NpcWorldTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 50.0f;

    void SetUp() override {
        ASSERT_TRUE(engine_.scenes().LoadFromText(kWorld, "NpcWorldTest"));
        camera_ = GameObject::Find("Cam")->GetComponent<Camera>();
        ASSERT_NE(camera_, nullptr);
    }

    // A body from the template; its behaviour component rests so that only the probe acts.
    Body Npc(const Vec3& at, bool behaviourOn = false) {
        Body b;
        GameObject* original = Resources::Load("Character/NPCBody");
        if (!original) return b;
        b.go = engine_.Instantiate(*original, at, Quat(1, 0, 0, 0));
        if (!b.go) return b;
        b.probe = b.go->GetComponentInChildren<game::IsRendered>();
        b.ai = b.go->GetComponent<game::CharacterAI>();
        if (b.ai && !behaviourOn) b.ai->setEnabled(false);
        b.animator = b.go->GetComponent<Animator>();
        b.controller = b.go->GetComponent<game::PlayerRig::RigidbodyCharacterController>();
        b.capsule = b.go->GetComponent<CapsuleCollider>();
        b.rb = b.go->GetComponent<Rigidbody>();
        b.agent = b.go->GetComponent<NavMeshAgent>();
        b.health = b.go->GetComponent<game::PlayerRig::Health>();
        b.ragdoll = b.go->GetComponent<game::RagdollGenerater>();
        // The world gives every body its rig family's template ragdoll.
        if (b.ragdoll) b.ragdoll->RagdollSet(Resources::Load("Character/RagdollBoy"));
        return b;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_.Step(kFrame);
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }
    void Hide() {
        camera_->setEnabled(false);
        Frames(1);
    }
    void Show() {
        camera_->setEnabled(true);
        Frames(1);
    }

    static bool Logged(const std::string& text) {
        for (const LogEntry& e : Log::Recent())
            if (e.text.find(text) != std::string::npos) return true;
        return false;
    }

    Engine engine_;
    Camera* camera_ = nullptr;
};

}  // namespace npcworld
