#pragma once
// The checksum kept beside each stored value: FNV-1a over the key, the type tag and the bytes, with a
// separator between them. Every step of FNV-1a is a bijection of its state, so any change of one byte
// (a flipped bit anywhere in the key, the tag or the value) always gives another sum.
#include <cstdint>
#include <span>
#include <string_view>

namespace engine {

class StoreChecksum {
public:
    static int64_t Of(std::string_view key, std::string_view type, std::span<const uint8_t> bytes);
};

}  // namespace engine
