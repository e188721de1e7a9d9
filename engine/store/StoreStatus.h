#pragma once
// What a store call answers. Expected failures are values, never exceptions: the caller keeps its own value
// when a load is not Ok.
#include <cstdint>

namespace engine {

enum class StoreStatus : uint8_t {
    Ok,
    Missing,       // no value under the key
    TypeMismatch,  // the key holds a value of another type (or an array of another length)
    Damaged,       // the stored value cannot be read back
    WriteFailed,   // the value could not be written (a transaction around it will roll back)
};

constexpr const char* StoreStatusName(StoreStatus s) {
    switch (s) {
        case StoreStatus::Ok:
            return "ok";
        case StoreStatus::Missing:
            return "missing";
        case StoreStatus::TypeMismatch:
            return "type mismatch";
        case StoreStatus::Damaged:
            return "damaged value";
        case StoreStatus::WriteFailed:
            return "write failed";
    }
    return "unknown";
}

}  // namespace engine
