/*
 * Claims a folder for one run by making it, testing it with a probe file and then holding an
 * exclusive lock on a file inside it. Each step returns a readable reason on failure, and an empty
 * string means the claim stands. The open descriptor is the claim itself: it is stored once the
 * lock is taken, and closing it gives the folder up.
 */
#include "engine/store/DataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string Quoted(const std::string& dir) {
    return "the data folder \"" + dir + "\"";
}

// Writes, reads back and removes a small file: the only sure test that saves can be made here.
std::string ProbeReadWrite(const std::string& dir) {
    const fs::path probe = fs::path(dir) / ".karstvale-probe";
    const std::string mark = "karstvale";
    {
        std::ofstream out(probe, std::ios::binary | std::ios::trunc);
        if (out) out << mark;
        // Closing flushes the buffered text, so a write that fails late, as on a full disk, shows
        // in the check below.
        if (out) out.close();
        if (!out) return Quoted(dir) + " cannot be written: " + std::strerror(errno);
    }
    std::string back;
    {
        std::ifstream in(probe, std::ios::binary);
        std::getline(in, back);
    }
    std::error_code ec;
    fs::remove(probe, ec);
    if (back != mark) return Quoted(dir) + " cannot be read back";
    return {};
}

}  // namespace

DataFolder::~DataFolder() {
    Release();
}

void DataFolder::Release() {
    if (lockFd_ < 0) return;
    ::close(lockFd_);  // closing the file drops its lock
    lockFd_ = -1;
}

std::string DataFolder::Claim(const std::string& dir) {
    // An earlier claim goes first: a second descriptor on the same lock file would conflict with
    // the first even within one process.
    Release();
    if (dir.empty()) return "no data folder was named";
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return Quoted(dir) + " cannot be made: " + ec.message();
    if (!fs::is_directory(dir, ec)) return Quoted(dir) + " is not a folder";
    if (std::string problem = ProbeReadWrite(dir); !problem.empty()) return problem;
    const std::string lockPath = (fs::path(dir) / kLockName).string();
    // O_CLOEXEC keeps a program started by the game from inheriting the descriptor and holding the
    // lock after the game ends.
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return Quoted(dir) + " cannot hold its lock file: " + std::strerror(errno);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved before close, which may overwrite errno.
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) return "another run of the game holds " + Quoted(dir) + "; stopping";
        return Quoted(dir) + " cannot be locked: " + std::strerror(error);
    }
    lockFd_ = fd;
    return {};
}

}  // namespace engine
