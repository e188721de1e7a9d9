// The store's decoder over any bytes, for the records shaped like the game's that the store tests use
// (a status nesting items and mission rows), lists of them and a grid. Reading must answer a status,
// never read past the bytes or ask for memory the bytes cannot describe.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/store/Array2D.h"
#include "engine/store/StoreReader.h"
#include "engine/store/StoreRecords.h"  // tests/engine/store
#include "engine/store/StoreValue.h"

namespace {

template <typename T>
void Read(std::span<const uint8_t> bytes) {
    engine::StoreReader reader(bytes);
    T value{};
    (void)engine::StoreValue<T>::Read(value, reader);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The first byte picks the type, so one corpus covers them all.
    const std::span<const uint8_t> bytes(data + 1, size - 1);
    switch (data[0] % 5) {
        case 0:
            Read<store_test::Status>(bytes);
            break;
        case 1:
            Read<std::vector<store_test::Status>>(bytes);
            break;
        case 2:
            Read<std::vector<bool>>(bytes);
            break;
        case 3:
            Read<engine::Array2D<store_test::Item>>(bytes);
            break;
        default:
            Read<std::vector<store_test::MissionRow>>(bytes);
            break;
    }
    return 0;
}
