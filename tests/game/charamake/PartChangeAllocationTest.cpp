// A part change once its model is built only shows, hides and re-parents: no heap allocation.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/store/SaveStore.h"
#include "game/charamake/CharaMakeCanvasManager.h"
#include "game/charamake/CharaMakeManager.h"
#include "support/CountingAllocator.h"

namespace {

TEST(PartChangeAllocationTest, ChangingBetweenBuiltPartsAllocatesNothing) {
    engine::SaveStore::CloseMain();
    auto engine = std::make_unique<engine::Engine>();
    ASSERT_NE(engine->scenes().LoadNow("CharaMake"), nullptr);
    engine->StepFrames(1);
    game::CharaMakeManager* maker = game::CharaMakeManager::Instance();
    ASSERT_NE(maker, nullptr);
    game::CharaMakeCanvasManager::Instance()->ShowHair();
    auto round = [&] {
        for (int cloth : {2, 8, 0}) maker->ChangeClothing(cloth, false);
        for (int hair : {3, 2, 0}) maker->ChangeHair(hair, true);
        for (int glasses : {2, 1, 0}) maker->ChangeGlasses(glasses);
        for (int acce : {1, 8, 0}) maker->ChangeHairAcce(acce);
        for (int i = 0; i < 3; ++i) maker->ChangeFace(-1);
        maker->ChangeEyeMate(7, true);
        maker->ChangeColor(14, game::CharaMakeManager::Type::None);
    };
    // The first rounds build every model and let the engine's lists (the animators a frame advances)
    // reach their size; frames pass between rounds as they do between a player's presses.
    round();
    engine->StepFrames(1);
    round();
    engine->StepFrames(1);
    const long before = kvtest::g_allocations.load();
    round();
    EXPECT_EQ(kvtest::g_allocations.load() - before, 0);
    engine.reset();
    engine::SaveStore::CloseMain();
}

TEST(PartChangeAllocationTest, ADragFrameAllocatesNothing) {
    engine::SaveStore::CloseMain();
    auto engine = std::make_unique<engine::Engine>();
    ASSERT_NE(engine->scenes().LoadNow("CharaMake"), nullptr);
    engine->StepFrames(1);
    auto* input = engine->system<engine::InputSystem>();
    input->PointerDown(engine::Vec2(600, 500));
    long during = 0;
    for (int frame = 0; frame < 4; ++frame) {
        input->PointerMove(engine::Vec2(600.0f + frame, 500));
        input->PulseAxis("Mouse X", 3);
        const long before = kvtest::g_allocations.load();
        engine->StepFrames(1);
        if (frame >= 2) during += kvtest::g_allocations.load() - before;  // once the lists have grown
    }
    EXPECT_EQ(during, 0);
    engine::GameObject* body = game::CharaMakeManager::Instance()->WornCloth();
    EXPECT_NEAR(body->transform().eulerAngles().y, 360 - 12, 1e-3) << "four frames of 3 degrees";
    engine.reset();
    engine::SaveStore::CloseMain();
}

}  // namespace
