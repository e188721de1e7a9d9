/*
 * Creates a folder in the constructor and deletes it with all its contents in the destructor, so
 * its lifetime is that of the object. The name joins the running test's name with a random number
 * to keep runs apart.
 */
#pragma once
// A fresh folder under the system temp folder for one test, removed afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace store_test {

class TempDir {
public:
    TempDir() {
        std::random_device rd;
        // Null when no test is running, hence the fallback name.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string name = std::string("kv-store-") + (info ? info->name() : "test") + "-" + std::to_string(rd());
        path_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        // With an error code, remove_all reports failure without throwing, which a destructor must
        // not do.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would delete the folder while the other object still uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string file(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& path() const { return path_; }

    void write(const std::string& name, const std::string& bytes) const {
        // Binary mode keeps line ends and other bytes exactly as given on every platform.
        std::ofstream out(path_ / name, std::ios::binary);
        out << bytes;
    }

private:
    std::filesystem::path path_;
};

}  // namespace store_test
