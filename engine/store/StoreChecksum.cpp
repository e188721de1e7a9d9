#include "engine/store/StoreChecksum.h"

#include <bit>

namespace engine {
namespace {

constexpr uint64_t kOffset = 14695981039346656037ull;
constexpr uint64_t kPrime = 1099511628211ull;

uint64_t Mix(uint64_t h, uint8_t byte) {
    return (h ^ byte) * kPrime;
}

uint64_t MixText(uint64_t h, std::string_view text) {
    for (char c : text) h = Mix(h, static_cast<uint8_t>(c));
    return Mix(h, 0xff);  // no UTF-8 text holds this byte, so key and tag cannot run into each other
}

}  // namespace

int64_t StoreChecksum::Of(std::string_view key, std::string_view type, std::span<const uint8_t> bytes) {
    uint64_t h = MixText(MixText(kOffset, key), type);
    for (uint8_t b : bytes) h = Mix(h, b);
    return std::bit_cast<int64_t>(h);
}

}  // namespace engine
