#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physicstest {
namespace {

using namespace engine;

constexpr float kStep = 0.02f;
constexpr int kVolumeLayer = 9;
constexpr int kPileLayer = 10;

GameObject* Make(Engine& engine, const char* name, const Vec3& position, int layer = 0) {
    GameObject* go = engine.CreateGameObject(name);
    go->transform().setPosition(position);
    go->setLayer(layer);
    return go;
}

// A pile of balls, boxes and characters (a capsule above the feet) dropped onto a floor, some of
// them coming to rest and falling asleep. With `volumes`, trigger volumes carried by kinematic
// bodies sweep back and forth through the pile, switching off and on, and some of them on a layer
// the pile ignores, so trigger pairs and refused pairs come and go all the time. Every pile body's
// pose, every step.
std::vector<float> PilePoses(bool volumes) {
    Engine engine;
    GameObject* floor = Make(engine, "Floor", {0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->size = {40, 1, 40};
    std::vector<Rigidbody*> pile;
    for (int i = 0; i < 24; ++i) {
        const Vec3 at(static_cast<float>(i % 4) * 0.7f - 1.0f, 0.6f + static_cast<float>(i / 4) * 0.9f,
                      static_cast<float>((i * 7) % 3) * 0.5f - 0.5f);
        GameObject* go = Make(engine, "Part", at, kPileLayer);
        if (i % 3 == 0) {
            go->AddComponent<SphereCollider>()->radius = 0.35f;
        } else if (i % 3 == 1) {
            go->AddComponent<BoxCollider>()->size = {0.6f, 0.4f, 0.5f};
        } else {
            auto* capsule = go->AddComponent<CapsuleCollider>();
            capsule->radius = 0.25f;
            capsule->height = 1.2f;
            capsule->center = {0, 0.6f, 0};
        }
        auto* rb = go->AddComponent<Rigidbody>();
        rb->mass = 1.0f + static_cast<float>(i % 5);
        pile.push_back(rb);
    }
    std::vector<GameObject*> carriers;
    if (volumes) {
        engine.system<PhysicsSystem>()->IgnoreLayerCollision(kVolumeLayer, kPileLayer, true);
        for (int i = 0; i < 8; ++i) {
            GameObject* go = Make(engine, "Carrier", {0, 1, 0}, i % 3 == 0 ? kVolumeLayer : 0);
            auto* sphere = go->AddComponent<SphereCollider>();
            sphere->radius = 0.5f + 0.2f * static_cast<float>(i % 4);
            sphere->isTrigger = true;
            go->AddComponent<Rigidbody>()->isKinematic = true;
            carriers.push_back(go);
        }
    }
    std::vector<float> poses;
    for (int step = 0; step < 400; ++step) {
        for (size_t i = 0; i < carriers.size(); ++i) {
            const float t = static_cast<float>(step) * 0.03f + static_cast<float>(i);
            carriers[i]->transform().setPosition({3.0f * std::sin(t), 0.5f + static_cast<float>(i % 3), std::cos(t * 0.7f)});
            if ((step + static_cast<int>(i) * 5) % 37 == 0) carriers[i]->SetActive(!carriers[i]->activeSelf());
        }
        engine.Step(kStep);
        for (const Rigidbody* rb : pile) {
            const Vec3 p = rb->transform().position();
            const Quat q = rb->transform().rotation();
            poses.insert(poses.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
        }
    }
    return poses;
}

TEST(SolverOrder, TriggerAndRefusedPairsComingAndGoingMoveNoBody) {
    const std::vector<float> alone = PilePoses(false);
    const std::vector<float> swept = PilePoses(true);
    ASSERT_EQ(alone.size(), swept.size());
    size_t firstDifference = alone.size();
    for (size_t i = 0; i < alone.size() && firstDifference == alone.size(); ++i)
        if (alone[i] != swept[i]) firstDifference = i;
    EXPECT_EQ(firstDifference, alone.size()) << "step " << firstDifference / (24 * 7);
    // The pile moved and settled: the test watched bodies that met.
    EXPECT_NE(alone[1], alone[alone.size() - 24 * 7 + 1]);
}

}  // namespace
}  // namespace physicstest
