/*
 * Turns reflected values into the store's bytes and back by walking their TypeInfo, and builds the
 * type tag that describes those bytes. Write and Read go through arrays and records in the same
 * order, so a change to how one kind is encoded has to be made in both, and in MinSize and
 * BuildSignature when its size or tag changes. The bytes do not say what they are: DecodeStored
 * compares the Signature with the stored tag before it reads. The signature cache is the only
 * state kept here.
 */
#include "engine/store/StoreCodec.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/TypeInfo.h"
#include "engine/store/StoreReader.h"
#include "engine/store/StoreWriter.h"

namespace engine {
namespace {

int ByteWidth(const TypeInfo& type) {
    return type.bits / 8;
}

// Gives 0 for a kind not made of floats, which MinSize passes on as a size of 0 for a reference.
int FloatCount(TypeKind kind) {
    switch (kind) {
        case TypeKind::Vec2:
            return 2;
        case TypeKind::Vec3:
            return 3;
        case TypeKind::Vec4:
        case TypeKind::Quat:
        case TypeKind::Color:
            return 4;
        default:
            return 0;
    }
}

// The float members of the vector kinds, in their stored order (quaternions x, y, z, w).
float* Floats(const TypeInfo& type, void* addr) {
    if (type.kind == TypeKind::Quat) return &static_cast<Quat*>(addr)->x;
    // The pointer is indexed up to FloatCount, so the four floats of Color have to lie one after
    // another from r on.
    if (type.kind == TypeKind::Color) return &static_cast<Color*>(addr)->r;
    return static_cast<float*>(addr);
}

void WriteFloats(const TypeInfo& type, const void* addr, StoreWriter& w) {
    const int n = FloatCount(type.kind);
    if (type.kind == TypeKind::Quat) {
        const Quat& q = *static_cast<const Quat*>(addr);
        // Names each member, so the stored order holds however Quat lays them out in memory.
        for (float f : {q.x, q.y, q.z, q.w}) w.WriteFloat(f);
        return;
    }
    const float* f = Floats(type, const_cast<void*>(addr));
    for (int i = 0; i < n; ++i) w.WriteFloat(f[i]);
}

void ReadFloats(const TypeInfo& type, void* addr, StoreReader& r) {
    // Mirrors WriteFloats member by member; another order would load a different rotation without
    // any error.
    if (type.kind == TypeKind::Quat) {
        Quat& q = *static_cast<Quat*>(addr);
        q.x = r.ReadFloat();
        q.y = r.ReadFloat();
        q.z = r.ReadFloat();
        q.w = r.ReadFloat();
        return;
    }
    float* f = Floats(type, addr);
    for (int i = 0, n = FloatCount(type.kind); i < n; ++i) f[i] = r.ReadFloat();
}

}  // namespace

const std::string& StoreCodec::Signature(const TypeInfo& type) {
    // Type descriptions are static, so their addresses key the cache; the store runs on the main thread.
    static std::unordered_map<const TypeInfo*, std::string> cache;
    auto it = cache.find(&type);
    // BuildSignature calls Signature again for nested types, so the map may grow before this entry
    // goes in. References handed out earlier stay valid, since an unordered_map does not move its
    // elements when it rehashes.
    if (it == cache.end()) it = cache.emplace(&type, BuildSignature(type)).first;
    return it->second;
}

// Composes the tag from the inside out. An empty tag travels outwards, so one reference deep
// inside a record leaves the whole record without a tag. An array of records with a signed 32-bit
// enum and a Vec3 gives "[{e32,v3}]".
std::string StoreCodec::BuildSignature(const TypeInfo& type) {
    switch (type.kind) {
        case TypeKind::Bool:
            return "b";
        case TypeKind::Int:
            // Sign and width are part of the tag, so a field changed from 32 to 64 bits no longer
            // matches values saved before.
            return fmt::format("{}{}", type.isSigned ? "i" : "u", type.bits);
        case TypeKind::Float:
            return fmt::format("f{}", type.bits);
        case TypeKind::String:
            return "s";
        case TypeKind::Enum:
            return fmt::format("{}{}", type.isSigned ? "e" : "eu", type.bits);
        case TypeKind::Vec2:
            return "v2";
        case TypeKind::Vec3:
            return "v3";
        case TypeKind::Vec4:
            return "v4";
        case TypeKind::Quat:
            return "q";
        case TypeKind::Color:
            return "c";
        case TypeKind::Ref:
            return "";
        case TypeKind::Array: {
            if (!type.element || !type.arrayAt) return "";
            const std::string& element = Signature(*type.element);
            return element.empty() ? "" : fmt::format("[{}]", element);
        }
        case TypeKind::Record: {
            // These views point into strings owned by the cache, which stay in place while later
            // fields add theirs.
            std::vector<std::string_view> fields;
            for (const FieldInfo& f : type.fields) {
                // Properties are skipped here, in MinSize, in Write and in ReadRecord; all four
                // have to agree on which fields are stored.
                if (f.isProperty()) continue;
                const std::string& field = Signature(*f.type);
                if (field.empty()) return "";
                fields.push_back(field);
            }
            // Doubled braces print as single ones. A record with no stored fields gives "{}",
            // which is not the empty tag of a refused type.
            return fmt::format("{{{}}}", fmt::join(fields, ","));
        }
    }
    return "";
}

size_t StoreCodec::MinSize(const TypeInfo& type) {
    switch (type.kind) {
        case TypeKind::Bool:
            return 1;
        case TypeKind::Int:
        case TypeKind::Float:
        case TypeKind::Enum:
            return static_cast<size_t>(ByteWidth(type));
        case TypeKind::String:
        case TypeKind::Array:
            // Even an empty string or array takes these four bytes, and more than that cannot be
            // counted on.
            return 4;
        case TypeKind::Record: {
            size_t n = 0;
            for (const FieldInfo& f : type.fields)
                if (!f.isProperty()) n += MinSize(*f.type);
            // A record "{e32,b,s}" needs at least 4 + 1 + 4 = 9 bytes.
            return n;
        }
        default:
            return static_cast<size_t>(FloatCount(type.kind)) * 4;
    }
}

void StoreCodec::Write(const TypeInfo& type, const void* addr, StoreWriter& w) {
    switch (type.kind) {
        case TypeKind::Bool:
            w.WriteBool(*static_cast<const bool*>(addr));
            return;
        case TypeKind::Int:
        case TypeKind::Enum:
            // The sign is not stored apart from the bits, so Read has to pass isSigned to
            // ReadInteger to get a negative number back.
            w.WriteFixed(static_cast<uint64_t>(LoadInt(type, addr)), ByteWidth(type));
            return;
        case TypeKind::Float:
            if (type.bits == 64) {
                w.WriteDouble(*static_cast<const double*>(addr));
            } else {
                w.WriteFloat(*static_cast<const float*>(addr));
            }
            return;
        case TypeKind::String:
            w.WriteString(*static_cast<const std::string*>(addr));
            return;
        case TypeKind::Array: {
            const size_t n = type.arraySize(addr);
            // The count is written for fixed arrays too, since ReadArray expects it and compares
            // it with fixedCount.
            w.WriteCount(n);
            void* array = const_cast<void*>(addr);  // arrayAt is shared by reads and writes
            for (size_t i = 0; i < n; ++i) Write(*type.element, type.arrayAt(array, i), w);
            return;
        }
        case TypeKind::Record:
            for (const FieldInfo& f : type.fields)
                if (!f.isProperty()) Write(*f.type, f.address(addr), w);
            return;
        case TypeKind::Ref:
            return;  // refused by Signature before anything is written
        default:
            WriteFloats(type, addr, w);
            return;
    }
}

// Fills the value in place, so a failure can leave it half changed. DecodeStored therefore hands
// in a temporary and moves it out only on Ok.
StoreStatus StoreCodec::Read(const TypeInfo& type, void* addr, StoreReader& r) {
    switch (type.kind) {
        case TypeKind::Bool:
            *static_cast<bool*>(addr) = r.ReadBool();
            break;
        case TypeKind::Int:
        case TypeKind::Enum:
            StoreInt(type, addr, r.ReadInteger(ByteWidth(type), type.isSigned));
            break;
        case TypeKind::Float:
            if (type.bits == 64) {
                *static_cast<double*>(addr) = r.ReadDouble();
            } else {
                *static_cast<float*>(addr) = r.ReadFloat();
            }
            break;
        case TypeKind::String:
            *static_cast<std::string*>(addr) = r.ReadString();
            break;
        case TypeKind::Array:
            return ReadArray(type, addr, r);
        case TypeKind::Record:
            return ReadRecord(type, addr, r);
        case TypeKind::Ref:
            return StoreStatus::TypeMismatch;
        default:
            ReadFloats(type, addr, r);
            break;
    }
    return r.damaged() ? StoreStatus::Damaged : StoreStatus::Ok;
}

StoreStatus StoreCodec::ReadArray(const TypeInfo& type, void* addr, StoreReader& r) {
    // The smallest element size bounds the count before arrayResize allocates for it: with 20
    // bytes left and elements of at least 6, no more than 3 can be there.
    const size_t n = r.ReadCount(MinSize(*type.element));
    if (r.damaged()) return StoreStatus::Damaged;
    // The tag carries no length, so another length of a fixed array shows only here. A negative
    // fixedCount means the array is resized to the stored count.
    if (type.fixedCount >= 0) {
        if (n != static_cast<size_t>(type.fixedCount)) return StoreStatus::TypeMismatch;
    } else {
        type.arrayResize(addr, n);
    }
    for (size_t i = 0; i < n; ++i) {
        const StoreStatus s = Read(*type.element, type.arrayAt(addr, i), r);
        if (s != StoreStatus::Ok) return s;
    }
    return StoreStatus::Ok;
}

// Fields are matched by position alone. Reordering fields of different types changes the tag and
// is refused, but swapping two of the same type keeps the tag and would exchange their saved
// values.
StoreStatus StoreCodec::ReadRecord(const TypeInfo& type, void* addr, StoreReader& r) {
    for (const FieldInfo& f : type.fields) {
        if (f.isProperty()) continue;
        const StoreStatus s = Read(*f.type, f.address(addr), r);
        if (s != StoreStatus::Ok) return s;
    }
    return StoreStatus::Ok;
}

}  // namespace engine
