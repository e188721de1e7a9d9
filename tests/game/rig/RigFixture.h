/*
 * Gives each test an engine of its own and the helpers to fill and drive it. SetUp caches the
 * animator controller first and then loads the world; after that a test spawns bodies, steers them
 * by stick or by Move, and reads positions and speeds. Time passes only when the engine is
 * stepped, so results depend on step counts and not on the clock. The spawning helpers return null
 * when a template, scene or component is missing, and callers must check that before using the
 * body.
 */
#pragma once
// A small world for the rig tests: a floor, a raised ledge, bodies from the rig templates or from
// scene text, and hand-stepped fixed frames.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/rig/RigidbodyCharacterController.h"

namespace rigtest {

using namespace engine;
using game::PlayerRig::RigidbodyCharacterController;

// Floor top at y 0 (40 x 40), ledge top at y 2 covering z 8..12 and x -2..2.
inline constexpr const char* kWorld = R"({
  "name": "RigTest",
  "objects": [
    {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]},
    {"name": "Ledge", "position": [0, 1, 10], "components": [{"type": "BoxCollider", "size": [4, 2, 4]}]}
  ]
})";

// A controller with short and long clips for the named-animation tests.
inline constexpr const char* kTestController = R"({
  "parameters": [
    {"name": "HorizontalInput", "type": "float"}, {"name": "ForwardInput", "type": "float"},
    {"name": "Yaw", "type": "float"}, {"name": "Moving", "type": "bool"}, {"name": "Aiming", "type": "bool"},
    {"name": "State", "type": "int"}, {"name": "IntData", "type": "int"}, {"name": "FloatData", "type": "float"}
  ],
  "layers": [
    {"name": "Base Layer", "defaultState": "Movement", "states": [
      {"name": "Movement", "length": 1, "loop": true},
      {"name": "Fall", "length": 0.8, "loop": true},
      {"name": "Short", "length": 0.1},
      {"name": "Long", "length": 2},
      {"name": "Wave", "length": 0.5},
      {"name": "Bow", "length": 0.5}
    ]},
    {"name": "Upper Body Layer", "defaultState": "Idle", "states": [
      {"name": "Idle", "length": 1, "loop": true},
      {"name": "Short", "length": 0.1},
      {"name": "Long", "length": 2}
    ]}
  ]
})";

class RigTest : public ::testing::Test {
protected:
    // Seconds per step, so 50 steps make one second; the tests work out their durations from it.
    static constexpr float kStep = 0.02f;

    void SetUp() override {
        std::string error;
        auto controller = AnimatorController::FromJson("rigtest/Short", kTestController, error);
        ASSERT_TRUE(controller) << error;
        // The key is the name that the Animator in TextBody asks for, so the controller must be
        // cached before such a body is loaded.
        AnimatorController::AddToCache("rigtest/Short", controller);
        ASSERT_TRUE(engine_.scenes().LoadFromText(kWorld, "RigTest"));
    }

    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine_.Step(kStep);
    }
    // The NPC's steering: one Move per fixed step, before the step runs.
    void MoveSteps(RigidbodyCharacterController& c, float h, float f, int n) {
        for (int i = 0; i < n; ++i) {
            c.Move(h, f, Quat(1, 0, 0, 0));
            engine_.Step(kStep);
        }
    }
    // The axes keep their values over later steps until they are set again, so a test must call
    // Stick(0, 0) to let go.
    void Stick(float h, float v) {
        auto* input = engine_.system<InputSystem>();
        input->SetAxis("Horizontal", h);
        input->SetAxis("Vertical", v);
    }

    // The position is that of the feet: tests pass y 0.05 to set a body down just above the floor
    // at y 0.
    RigidbodyCharacterController* Body(const std::string& templatePath, const Vec3& at) {
        GameObject* original = Resources::Load(templatePath);
        if (!original) return nullptr;
        GameObject* go = engine_.Instantiate(*original, at, Quat(1, 0, 0, 0));
        return go ? go->GetComponent<RigidbodyCharacterController>() : nullptr;
    }
    RigidbodyCharacterController* Player(const Vec3& at) { return Body("Character/RigPlayerBody", at); }
    RigidbodyCharacterController* Npc(const Vec3& at) { return Body("Character/RigNPCBody", at); }

    // A body written out in scene text: the rig's parts and the given extra abilities, in that order.
    RigidbodyCharacterController* TextBody(const std::string& name, const Vec3& at, const std::string& abilities) {
        // Name and abilities go into the JSON as they are, without escaping. A non-empty abilities
        // text must end with a comma, because the Health entry follows it directly. The capsule's
        // centre at 0.8 with height 1.6 puts its lower end at y 0, so here too the position is
        // that of the feet.
        std::string text = R"({"name": "Extra", "objects": [{"name": ")" + name + R"(", "position": [)" +
                           std::to_string(at.x) + "," + std::to_string(at.y) + "," + std::to_string(at.z) +
                           R"(], "components": [
              {"type": "Rigidbody", "mass": 60},
              {"type": "CapsuleCollider", "center": [0, 0.8, 0], "radius": 0.3, "height": 1.6},
              {"type": "Animator", "controller": "rigtest/Short"},
              {"type": "AnimatorMonitor"},
              {"type": "Fall", "m_StartType": "Automatic", "m_StopType": "Automatic"},
              )" + abilities +
                           R"(
              {"type": "Health"},
              {"type": "CharacterStatus"},
              {"type": "RigidbodyCharacterController"}]}]})";
        // Loaded additively, so the floor and the ledge stay in place under the new body.
        Scene* scene = engine_.scenes().LoadFromText(text, "Extra" + name, LoadSceneMode::Additive);
        if (!scene) return nullptr;
        // The body is found by name alone, so the name must differ from those of the other
        // objects, "Floor" and "Ledge" included.
        GameObject* go = GameObject::Find(name);
        return go ? go->GetComponent<RigidbodyCharacterController>() : nullptr;
    }

    // Speed over the ground: the vertical part is left out, so a velocity of (3, -5, 4) gives 5
    // and a straight fall gives 0.
    static float Speed(const RigidbodyCharacterController& c) {
        Vec3 v = c.rigidbody()->velocity();
        return std::sqrt(v.x * v.x + v.z * v.z);
    }

    // Lives as long as the fixture, and gtest makes a new fixture for each test, so no object or
    // pointer carries over to the next.
    Engine engine_;
};

}  // namespace rigtest
