#pragma once
// Turns a stored value back into a Value by its type tag alone, for the runner's `stored` command: the
// reader needs no C++ type, so any key can be shown. Arrays are JSON arrays, grids arrays of rows,
// records arrays of their fields in order, vectors and colours arrays of their numbers.
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Value.h"
#include "engine/store/StoreStatus.h"

namespace engine {

class StoreReader;

class StoreInspector {
public:
    // Ok, or Damaged when the tag is unknown or the bytes do not match it.
    static StoreStatus Decode(std::string_view signature, std::span<const uint8_t> bytes, Value& out);

private:
    // Reads one value of the tag at the front of `sig`, which is moved past it.
    static bool ReadOne(std::string_view& sig, StoreReader& r, Value& out, int depth);
    static bool ReadScalar(std::string_view& sig, StoreReader& r, Value& out);
};

}  // namespace engine
