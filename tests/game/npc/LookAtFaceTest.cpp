// An object that keeps facing its target every frame, and stays as it is without one.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/npc/LookAtFace.h"

namespace {

TEST(LookAtFace, TurnsTowardItsTargetEveryFrameAndKeepsStillWithoutOne) {
    engine::Engine e;
    engine::GameObject* face = e.CreateGameObject("Face");
    auto* look = face->AddComponent<game::LookAtFace>();
    e.Step(0.02f);
    EXPECT_GT(glm::dot(face->transform().forward(), engine::Vec3(0, 0, 1)), 0.999f);  // no target: unchanged

    engine::GameObject* target = e.CreateGameObject("Target");
    target->transform().setPosition({5, 0, 0});
    look->Target = &target->transform();
    e.Step(0.02f);
    EXPECT_GT(glm::dot(face->transform().forward(), engine::Vec3(1, 0, 0)), 0.999f);
    target->transform().setPosition({0, 0, -5});
    e.Step(0.02f);
    EXPECT_GT(glm::dot(face->transform().forward(), engine::Vec3(0, 0, -1)), 0.999f);
}

}  // namespace
