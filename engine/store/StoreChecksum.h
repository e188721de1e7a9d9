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
    // The separator summed after the key and after the type tag (no UTF-8 text holds this byte).
    static constexpr uint8_t kSeparator = 0xff;

    static int64_t Of(std::string_view key, std::string_view type, std::span<const uint8_t> bytes);
    // The sums of many values at once, each laid out whole as it is summed: key, separator, type tag,
    // separator, bytes. sums[i] is what Of gives for joined[i]. Each step of one sum waits for the step
    // before it, so several sums are worked side by side: a group of values costs about as much as its
    // longest one, not the total of them all.
    static void OfEach(std::span<const std::span<const uint8_t>> joined, std::span<int64_t> sums);
};

}  // namespace engine
