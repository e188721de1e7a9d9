#include "engine/store/StoreChecksum.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::StoreChecksum;

namespace {

struct Value {
    std::string key, type;
    std::vector<uint8_t> bytes;
};

Value Make(size_t n, size_t size) {
    Value v{"_Chara" + std::to_string(n) + "_Slot0Key", n % 2 ? "grid[i32]" : "[b]", std::vector<uint8_t>(size)};
    for (size_t i = 0; i < size; ++i) v.bytes[i] = static_cast<uint8_t>(i * 31 + n * 7);
    return v;
}

std::vector<uint8_t> Joined(const Value& v) {
    std::vector<uint8_t> out(v.key.begin(), v.key.end());
    out.push_back(StoreChecksum::kSeparator);
    out.insert(out.end(), v.type.begin(), v.type.end());
    out.push_back(StoreChecksum::kSeparator);
    out.insert(out.end(), v.bytes.begin(), v.bytes.end());
    return out;
}

}  // namespace

// The sums worked side by side are the sums worked one at a time, however many values there are and
// however their lengths differ (a value longer than all others together, empty ones, equal ones).
TEST(StoreChecksum, SumsOfManyValuesAreEachValuesOwnSum) {
    const std::vector<std::vector<size_t>> sets = {
        {},
        {0},
        {368, 4},
        {10, 10, 10},
        {28, 28, 28, 28},
        {1208, 368, 368, 248, 248, 28, 28, 0, 12, 1, 34},
        {5000, 1, 2, 3, 4, 5, 6, 7, 8},
        {0, 0, 0, 0, 0, 3000},
    };
    for (const auto& sizes : sets) {
        std::vector<Value> values;
        for (size_t n = 0; n < sizes.size(); ++n) values.push_back(Make(n, sizes[n]));
        std::vector<std::vector<uint8_t>> joined;
        for (const Value& v : values) joined.push_back(Joined(v));
        std::vector<std::span<const uint8_t>> spans(joined.begin(), joined.end());
        std::vector<int64_t> sums(values.size(), 0);
        StoreChecksum::OfEach(spans, sums);
        for (size_t n = 0; n < values.size(); ++n)
            EXPECT_EQ(sums[n], StoreChecksum::Of(values[n].key, values[n].type, values[n].bytes))
                << "value " << n << " of " << values.size();
    }
}
