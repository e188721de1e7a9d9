#pragma once
// Visits to the character maker's scene, each in a new engine over the same store (so the shared
// materials start afresh, as in a new run of the game).
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/SaveStore.h"
#include "game/charamake/CharaMakeManager.h"

namespace kvtest {

class MakerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SaveStore::CloseMain();  // a fresh in-memory store for every case
        engine::Log::ClearRecent();
    }
    void TearDown() override {
        engine_.reset();
        engine::SaveStore::CloseMain();
    }
    game::CharaMakeManager* Visit() {
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>();
        EXPECT_NE(engine_->scenes().LoadNow("CharaMake"), nullptr);
        engine_->StepFrames(1);
        return game::CharaMakeManager::Instance();
    }

    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace kvtest
