#include "engine/store/StoreChecksum.h"

#include <algorithm>
#include <bit>
#include <numeric>
#include <vector>

namespace engine {
namespace {

constexpr uint64_t kOffset = 14695981039346656037ull;
constexpr uint64_t kPrime = 1099511628211ull;

uint64_t Mix(uint64_t h, uint8_t byte) {
    return (h ^ byte) * kPrime;
}

uint64_t MixText(uint64_t h, std::string_view text) {
    for (char c : text) h = Mix(h, static_cast<uint8_t>(c));
    return Mix(h, StoreChecksum::kSeparator);  // so key and tag cannot run into each other
}

uint64_t MixBytes(uint64_t h, const uint8_t* at, const uint8_t* end) {
    for (; at != end; ++at) h = Mix(h, *at);
    return h;
}

// One sum in progress: the bytes still to mix, the state, and where the sum goes.
struct Lane {
    const uint8_t* at;
    const uint8_t* end;
    uint64_t h;
    size_t index;
};

}  // namespace

int64_t StoreChecksum::Of(std::string_view key, std::string_view type, std::span<const uint8_t> bytes) {
    const uint64_t h = MixText(MixText(kOffset, key), type);
    return std::bit_cast<int64_t>(MixBytes(h, bytes.data(), bytes.data() + bytes.size()));
}

void StoreChecksum::OfEach(std::span<const std::span<const uint8_t>> joined, std::span<int64_t> sums) {
    // Four sums in flight keep the multiplier busy while each waits for its last step. Longest first, so
    // the few values left to finish one at a time at the end are the short ones.
    constexpr size_t kLanes = 4;
    std::vector<size_t> order(joined.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return joined[a].size() > joined[b].size(); });
    size_t next = 0;
    auto begin = [&](Lane& lane) {
        if (next == order.size()) return false;
        const size_t i = order[next++];
        lane = Lane{joined[i].data(), joined[i].data() + joined[i].size(), kOffset, i};
        return true;
    };
    Lane lanes[kLanes];
    size_t active = 0;
    while (active < kLanes && begin(lanes[active])) ++active;
    while (active == kLanes) {
        size_t run = static_cast<size_t>(lanes[0].end - lanes[0].at);
        for (size_t l = 1; l < kLanes; ++l) run = std::min(run, static_cast<size_t>(lanes[l].end - lanes[l].at));
        uint64_t h0 = lanes[0].h, h1 = lanes[1].h, h2 = lanes[2].h, h3 = lanes[3].h;
        const uint8_t *p0 = lanes[0].at, *p1 = lanes[1].at, *p2 = lanes[2].at, *p3 = lanes[3].at;
        for (size_t i = 0; i < run; ++i) {
            h0 ^= p0[i];
            h1 ^= p1[i];
            h2 ^= p2[i];
            h3 ^= p3[i];
            h0 *= kPrime;
            h1 *= kPrime;
            h2 *= kPrime;
            h3 *= kPrime;
        }
        lanes[0].h = h0, lanes[1].h = h1, lanes[2].h = h2, lanes[3].h = h3;
        for (size_t l = 0; l < kLanes; ++l) lanes[l].at += run;
        // Each finished sum is kept and its lane takes the next value; a lane with none left closes.
        for (size_t l = 0; l < active;) {
            if (lanes[l].at != lanes[l].end) {
                ++l;
                continue;
            }
            sums[lanes[l].index] = std::bit_cast<int64_t>(lanes[l].h);
            if (!begin(lanes[l])) lanes[l] = lanes[--active];
        }
    }
    for (size_t l = 0; l < active; ++l)
        sums[lanes[l].index] = std::bit_cast<int64_t>(MixBytes(lanes[l].h, lanes[l].at, lanes[l].end));
}

}  // namespace engine
