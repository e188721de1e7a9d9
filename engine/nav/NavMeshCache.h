#pragma once
// Built nav meshes by content key (geometry and settings hashed together): kept in memory for the
// process, and on disk when a folder is set, so loading a scene again skips the Recast build.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <unordered_map>

#include "engine/nav/NavMeshData.h"

namespace engine {

class NavMeshCache {
public:
    // Null when neither memory nor disk holds the key (a damaged file is reported and ignored).
    std::shared_ptr<const NavMeshData> Find(uint64_t key);
    void Store(const std::shared_ptr<const NavMeshData>& data);
    // Empty folder: memory only.
    void SetDiskFolder(const std::filesystem::path& folder) { folder_ = folder; }
    const std::filesystem::path& diskFolder() const { return folder_; }
    void ClearMemory() { entries_->clear(); }
    // From now on both caches keep their meshes in memory together (benchmarks that make many
    // engines of one scene build its mesh once).
    void ShareMemoryWith(const NavMeshCache& other) { entries_ = other.entries_; }

    int hits() const { return hits_; }
    int misses() const { return misses_; }

private:
    std::filesystem::path FileFor(uint64_t key) const;
    std::shared_ptr<const NavMeshData> ReadFile(uint64_t key) const;
    void WriteFile(const NavMeshData& data) const;

    using Entries = std::unordered_map<uint64_t, std::shared_ptr<const NavMeshData>>;
    std::shared_ptr<Entries> entries_ = std::make_shared<Entries>();
    std::filesystem::path folder_;
    int hits_ = 0;
    int misses_ = 0;
};

}  // namespace engine
