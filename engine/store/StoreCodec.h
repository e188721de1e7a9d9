#pragma once
// Writes and reads any reflected value (see engine/core/TypeInfo.h) in the store's encoding. Records are
// their fields in registration order, each in its own encoding, with no names or tags between them.
// The signature of a type ("i32", "[b]", "{e32,b,b}") is the type tag the store keeps beside each key.
#include <string>

#include "engine/store/StoreStatus.h"

namespace engine {

struct TypeInfo;
class StoreReader;
class StoreWriter;

class StoreCodec {
public:
    // Empty when the type holds something a save cannot keep (an object reference). Cached per type.
    static const std::string& Signature(const TypeInfo& type);
    static void Write(const TypeInfo& type, const void* addr, StoreWriter& w);
    // Ok, Damaged (cut short, bad bytes) or TypeMismatch (a fixed array of another length).
    static StoreStatus Read(const TypeInfo& type, void* addr, StoreReader& r);
    // Fewest bytes one value of the type takes: bounds stored counts against the bytes left.
    static size_t MinSize(const TypeInfo& type);

private:
    static std::string BuildSignature(const TypeInfo& type);
    static StoreStatus ReadArray(const TypeInfo& type, void* addr, StoreReader& r);
    static StoreStatus ReadRecord(const TypeInfo& type, void* addr, StoreReader& r);
};

}  // namespace engine
