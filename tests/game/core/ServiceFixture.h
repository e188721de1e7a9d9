#pragma once
// A fresh engine and a save store in a folder of its own for each test of the persistent services;
// the store can be closed and opened again as a restart of the game would.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/SaveStore.h"

namespace service_test {

class ServiceFixture : public ::testing::Test {
protected:
    ServiceFixture() {
        std::random_device rd;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dataDir_ = std::filesystem::temp_directory_path() /
                   (std::string("kv-services-") + (info ? info->name() : "test") + "-" + std::to_string(rd()));
        engine::SaveStore::OpenMain(dataDir_.string());
        engine::Log::ClearRecent();
    }
    ~ServiceFixture() override {
        engine::SaveStore::CloseMain();
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    // Closes the store file and opens it again.
    void RestartStore() {
        engine::SaveStore::CloseMain();
        engine::SaveStore::OpenMain(dataDir_.string());
    }

    void Frames(int n = 1) { engine_.StepFrames(n); }

    static size_t LogLinesContaining(engine::LogLevel level, const std::string& text) {
        size_t n = 0;
        for (const auto& e : engine::Log::Recent())
            if (e.level == level && e.text.find(text) != std::string::npos) ++n;
        return n;
    }

    engine::Engine engine_;
    std::filesystem::path dataDir_;
};

}  // namespace service_test
