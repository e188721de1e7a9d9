/*
 * Keeps built nav meshes by key in a memory map, backed by one binary file per key when a folder
 * is set. Find looks in memory, then on disk, and puts what it reads from disk into the map. Store
 * fills both. ReadFile and WriteFile mirror each other field by field, so a change to one needs
 * the same change in the other.
 */
#include "engine/nav/NavMeshCache.h"

#include <fmt/format.h>

#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr char kMagic[4] = {'K', 'V', 'N', 'M'};
// Settings and params are written as raw struct bytes, so a change to their layout needs a new
// version here; older files are then rejected and built again.
constexpr uint32_t kVersion = 1;
// Upper limit for a tile's stored size, checked before memory is reserved for it.
constexpr uint32_t kMaxTileBytes = 64u << 20;

// Writes the object's bytes as they lie in memory, so T must be a plain type without pointers.
template <typename T>
void Put(std::ofstream& out, const T& v) {
    out.write(reinterpret_cast<const char*>(&v), sizeof(T));
}

template <typename T>
bool Get(std::ifstream& in, T& v) {
    return static_cast<bool>(in.read(reinterpret_cast<char*>(&v), sizeof(T)));
}

// Detour trusts tile bytes past their header, so a file's tiles carry a checksum.
uint64_t Checksum(const NavMeshData& data) {
    // One hash runs over the bytes of the tiles in list order, so swapped bytes change it too.
    uint64_t h = 1469598103934665603ull;
    for (const NavMeshTileData& tile : data.tiles)
        for (unsigned char b : tile.bytes) h = (h ^ b) * 1099511628211ull;
    return h;
}

}  // namespace

std::filesystem::path NavMeshCache::FileFor(uint64_t key) const {
    return folder_ / fmt::format("navmesh-{:016x}.bin", key);
}

// A mesh loaded from disk counts as a hit, the same as one from memory. Only a lookup that fails
// in both places is a miss, and the caller then has to build the mesh and Store it.
std::shared_ptr<const NavMeshData> NavMeshCache::Find(uint64_t key) {
    if (auto it = entries_->find(key); it != entries_->end()) {
        ++hits_;
        return it->second;
    }
    std::shared_ptr<const NavMeshData> fromDisk = folder_.empty() ? nullptr : ReadFile(key);
    if (!fromDisk) {
        ++misses_;
        return nullptr;
    }
    ++hits_;
    (*entries_)[key] = fromDisk;
    return fromDisk;
}

void NavMeshCache::Store(const std::shared_ptr<const NavMeshData>& data) {
    // A failed build returns null, which is not remembered: the next Find for that key misses
    // again.
    if (!data) return;
    (*entries_)[data->key] = data;
    if (!folder_.empty()) WriteFile(*data);
}

std::shared_ptr<const NavMeshData> NavMeshCache::ReadFile(uint64_t key) const {
    const std::filesystem::path path = FileFor(key);
    std::ifstream in(path, std::ios::binary);
    // No file is the normal case for a new key, so it gives no warning, unlike a file that fails
    // the checks below.
    if (!in) return nullptr;
    auto data = std::make_shared<NavMeshData>();
    char magic[4] = {};
    uint32_t version = 0, tileCount = 0;
    // The chain stops at the first failed read or mismatch. Comparing the stored key with the
    // requested one rejects a file that sits under the wrong name.
    bool ok = Get(in, magic) && std::memcmp(magic, kMagic, 4) == 0 && Get(in, version) && version == kVersion &&
              Get(in, data->key) && data->key == key && Get(in, data->settings) && Get(in, data->params) &&
              Get(in, tileCount);
    for (uint32_t i = 0; ok && i < tileCount; ++i) {
        NavMeshTileData tile;
        uint32_t size = 0;
        // The size is checked before the resize, so a damaged length cannot ask for a huge buffer.
        ok = Get(in, tile.x) && Get(in, tile.z) && Get(in, size) && size > 0 && size <= kMaxTileBytes;
        if (!ok) break;
        tile.bytes.resize(size);
        ok = static_cast<bool>(in.read(reinterpret_cast<char*>(tile.bytes.data()), size));
        data->tiles.push_back(std::move(tile));
    }
    uint64_t checksum = 0;
    ok = ok && Get(in, checksum) && checksum == Checksum(*data);
    // A mesh without tiles is refused as well, since Build never returns one.
    if (!ok || data->tiles.empty()) {
        LogWarning("nav mesh cache: '{}' is damaged; the mesh will be built again", path.string());
        return nullptr;
    }
    return data;
}

void NavMeshCache::WriteFile(const NavMeshData& data) const {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    const std::filesystem::path path = FileFor(data.key);
    std::filesystem::path temp = path;
    temp += ".tmp";
    {
        // The enclosing block closes the stream before the rename, which some platforms refuse on
        // an open file.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(kMagic, 4);
        Put(out, kVersion);
        Put(out, data.key);
        Put(out, data.settings);
        Put(out, data.params);
        Put(out, static_cast<uint32_t>(data.tiles.size()));
        for (const NavMeshTileData& tile : data.tiles) {
            Put(out, tile.x);
            Put(out, tile.z);
            Put(out, static_cast<uint32_t>(tile.bytes.size()));
            out.write(reinterpret_cast<const char*>(tile.bytes.data()),
                      static_cast<std::streamsize>(tile.bytes.size()));
        }
        Put(out, Checksum(data));
        if (!out) {
            LogWarning("nav mesh cache: could not write '{}'", temp.string());
            std::filesystem::remove(temp, ec);
            return;
        }
    }
    // Written aside, then renamed, so a crash never leaves a half file under the real name.
    std::filesystem::rename(temp, path, ec);
    // Only a warning: the mesh is still in memory, and just the next process has to build it
    // again.
    if (ec) LogWarning("nav mesh cache: could not store '{}': {}", path.string(), ec.message());
}

}  // namespace engine
