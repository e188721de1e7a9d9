#pragma once
// The folder the save store lives in, claimed for one run. Claim makes the folder when it is missing,
// proves that files can be made, read and written in it, and takes a lock that another run of the game
// on the same folder cannot take, so two runs never write one save. The lock goes with the object (or
// with the process, however it ends).
#include <string>

namespace engine {

class DataFolder {
public:
    static constexpr const char* kLockName = "karstvale.lock";

    DataFolder() = default;
    ~DataFolder();
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    // Empty on success, else why the folder cannot hold the game's saves.
    std::string Claim(const std::string& dir);
    void Release();
    bool claimed() const { return lockFd_ >= 0; }

private:
    int lockFd_ = -1;
};

}  // namespace engine
