// The store's decoder over any bytes: records of every field kind, lists of them and a grid. Reading
// must answer a status, never read past the bytes or ask for memory the bytes cannot describe.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"
#include "engine/store/Array2D.h"
#include "engine/store/StoreReader.h"
#include "engine/store/StoreValue.h"

namespace {

enum class Kind { A, B, C };

struct Inner {
    std::string name;
    int16_t amount = 0;
    Kind kind = Kind::A;
    static void Reflect(engine::RecordReflector<Inner>& r) {
        r.field("name", &Inner::name).field("amount", &Inner::amount).field("kind", &Inner::kind);
    }
};

struct Outer {
    int id = 0;
    bool flag = false;
    float height = 0;
    double weight = 0;
    uint8_t small = 0;
    int64_t wide = 0;
    engine::Vec3 position{};
    engine::Quat rotation{};
    std::vector<int16_t> likes;
    std::vector<Inner> items;
    Inner best;
    static void Reflect(engine::RecordReflector<Outer>& r) {
        r.field("id", &Outer::id)
            .field("flag", &Outer::flag)
            .field("height", &Outer::height)
            .field("weight", &Outer::weight)
            .field("small", &Outer::small)
            .field("wide", &Outer::wide)
            .field("position", &Outer::position)
            .field("rotation", &Outer::rotation)
            .field("likes", &Outer::likes)
            .field("items", &Outer::items)
            .field("best", &Outer::best);
    }
};

template <typename T>
void Read(std::span<const uint8_t> bytes) {
    engine::StoreReader reader(bytes);
    T value{};
    (void)engine::StoreValue<T>::Read(value, reader);
}

}  // namespace

KV_ENUM(Kind, "A", "B", "C");

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The first byte picks the type, so one corpus covers them all.
    const std::span<const uint8_t> bytes(data + 1, size - 1);
    switch (data[0] % 5) {
        case 0: Read<Outer>(bytes); break;
        case 1: Read<std::vector<Outer>>(bytes); break;
        case 2: Read<std::vector<bool>>(bytes); break;
        case 3: Read<engine::Array2D<Inner>>(bytes); break;
        default: Read<std::vector<std::string>>(bytes); break;
    }
    return 0;
}
