/*
 * Each test gets its own Engine, and simulated time passes only when the test calls Steps, 0.02 at
 * a time. The builders go through Make, which sets position and layer before a collider is added,
 * then set the collider's fields and refresh it so that queries work without a step. HookRecorder
 * goes on an object under test and turns the hooks it receives into strings, which tests compare
 * as one ordered list.
 */
#pragma once
// Shared set-up of the physics tests: an engine, builders for bodies and colliders, and stepping.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physicstest {

using namespace engine;

// Records every trigger and collision hook it receives as "Hook:other".
class HookRecorder : public Component {
    KV_COMPONENT(HookRecorder, Component)
public:
    static void Reflect(Reflector<HookRecorder>&) {}
    void OnTriggerEnter(Collider& c) override { log.push_back("TriggerEnter:" + c.gameObject().name()); }
    void OnTriggerStay(Collider& c) override { log.push_back("TriggerStay:" + c.gameObject().name()); }
    void OnTriggerExit(Collider& c) override { log.push_back("TriggerExit:" + c.gameObject().name()); }
    void OnCollisionEnter(const Collision& c) override {
        log.push_back("CollisionEnter:" + c.collider->gameObject().name());
        // A copy, so a test can still look at it after the hook has returned; a later enter
        // overwrites it.
        lastEnter = c;
    }
    void OnCollisionStay(const Collision& c) override {
        log.push_back("CollisionStay:" + c.collider->gameObject().name());
    }
    void OnCollisionExit(const Collision& c) override {
        log.push_back("CollisionExit:" + c.collider->gameObject().name());
    }

    // The hooks of one kind, in order, with repeated stays folded into one entry.
    std::vector<std::string> Folded() const {
        // Only neighbours are compared: Stay, Stay, Exit, Stay becomes Stay, Exit, Stay. The order
        // of phases is kept while the number of steps each one lasted drops out.
        std::vector<std::string> out;
        for (const auto& e : log)
            if (out.empty() || out.back() != e) out.push_back(e);
        return out;
    }
    // Counts in the unfolded log, so a stay repeated over five steps counts five times.
    int Count(const std::string& entry) const {
        int n = 0;
        for (const auto& e : log) n += e == entry;
        return n;
    }

    std::vector<std::string> log;
    Collision lastEnter;
};

class PhysicsTest : public ::testing::Test {
protected:
    // Fifty steps make one second.
    static constexpr float kStep = 0.02f;

    PhysicsSystem& physics() { return *engine_.system<PhysicsSystem>(); }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine_.Step(kStep);
    }

    GameObject* Make(const std::string& name, const Vec3& position, int layer = 0) {
        GameObject* go = engine_.CreateGameObject(name);
        go->transform().setPosition(position);
        go->setLayer(layer);
        return go;
    }
    BoxCollider* Box(const std::string& name, const Vec3& position, const Vec3& size, bool trigger = false,
                     int layer = 0) {
        auto* box = Make(name, position, layer)->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        Refresh(*box);
        return box;
    }
    SphereCollider* Ball(const std::string& name, const Vec3& position, float radius, float mass, int layer = 0) {
        GameObject* go = Make(name, position, layer);
        auto* s = go->AddComponent<SphereCollider>();
        s->radius = radius;
        Refresh(*s);
        go->AddComponent<Rigidbody>()->mass = mass;
        return s;
    }
    // Settings made after AddComponent take effect at the next step; tests that query at once re-enable.
    static void Refresh(Collider& c) {
        c.setEnabled(false);
        c.setEnabled(true);
    }
    // A height of 1 centred at -0.5 puts the top face at y = 0, so a ball of radius 0.5 rests with
    // its centre at 0.5.
    GameObject* Floor() { return &Box("Floor", {0, -0.5f, 0}, {200, 1, 200})->gameObject(); }

    Engine engine_;
};

}  // namespace physicstest
