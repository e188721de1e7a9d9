#pragma once
// Reflection of value types: what a field holds and how to read and write it. Scene files,
// cloning, the save store and the runner all go through these descriptions.
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Value.h"

namespace engine {

class ComponentType;
class GameObject;
class Component;
struct TypeInfo;

enum class TypeKind { Bool, Int, Float, String, Enum, Vec2, Vec3, Vec4, Quat, Color, Ref, Array, Record };

struct EnumItem {
    std::string name;
    int64_t value;
};

// Reads and writes a Ref as a Value. Scene files name objects by path, clones by place in the
// copied tree, the runner by path; each brings its own codec.
class RefCodec {
public:
    virtual ~RefCodec() = default;
    virtual Value Encode(const RefBase& ref, const TypeInfo& refType) const = 0;
    // Returns false with a message when the value names nothing usable.
    virtual bool Decode(const Value& v, const TypeInfo& refType, RefBase& out, std::string& error) const = 0;
};

struct FieldInfo {
    std::string name;
    const TypeInfo* type = nullptr;
    // Address of the field inside its owner (a Component* for components, the record itself for records).
    void* (*addr)(void* owner, const unsigned char* member) = nullptr;
    alignas(16) unsigned char member[16] = {};
    // Properties: a getter (and maybe a setter) instead of an address. Not saved or cloned.
    Value (*getProp)(void* owner, const unsigned char* member, const RefCodec* codec) = nullptr;
    bool (*setProp)(void* owner, const unsigned char* member, const Value& v, const RefCodec* codec,
                    std::string& error) = nullptr;
    alignas(16) unsigned char setter[16] = {};

    bool isProperty() const { return addr == nullptr; }
    void* address(void* owner) const { return addr ? addr(owner, member) : nullptr; }
    const void* address(const void* owner) const { return addr ? addr(const_cast<void*>(owner), member) : nullptr; }
};

struct TypeInfo {
    TypeKind kind = TypeKind::Int;
    std::string name;
    size_t size = 0;
    // Int, Float, Enum: width in bits and sign of the stored integer.
    uint8_t bits = 32;
    bool isSigned = true;
    // Enum: names and values.
    const std::vector<EnumItem>* enumItems = nullptr;
    // Ref: the target component type (null with refToObject for a GameObject).
    const ComponentType* (*refTarget)() = nullptr;
    bool refToObject = false;
    // Array: element type; fixedCount >= 0 for std::array, -1 for std::vector.
    const TypeInfo* element = nullptr;
    int fixedCount = -1;
    size_t (*arraySize)(const void*) = nullptr;
    void (*arrayResize)(void*, size_t) = nullptr;
    void* (*arrayAt)(void*, size_t) = nullptr;
    // Record: ordered fields.
    std::vector<FieldInfo> fields;

    const FieldInfo* findField(std::string_view n) const {
        for (const auto& f : fields)
            if (f.name == n) return &f;
        return nullptr;
    }
    const char* enumName(int64_t v) const;
    bool enumValue(std::string_view n, int64_t& out) const;
};

// Value conversion. Write returns false with a message and leaves the target as it was.
Value ReadValue(const TypeInfo& type, const void* addr, const RefCodec* codec);
bool WriteValue(const TypeInfo& type, void* addr, const Value& v, const RefCodec* codec, std::string& error);
Value ReadField(const FieldInfo& field, const void* owner, const RefCodec* codec);
bool WriteField(const FieldInfo& field, void* owner, const Value& v, const RefCodec* codec, std::string& error);
// Integer storage of a given width (used for Int and Enum kinds).
int64_t LoadInt(const TypeInfo& type, const void* addr);
void StoreInt(const TypeInfo& type, void* addr, int64_t v);

template <typename T>
const TypeInfo& TypeOf();

template <typename T>
class RecordReflector;

namespace detail {

template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Element = T;
};
template <typename T>
struct IsStdArray : std::false_type {};
template <typename T, size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {
    using Element = T;
    static constexpr size_t kCount = N;
};
template <typename T>
struct IsRef : std::false_type {};
template <typename T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};

template <typename T>
concept HasRecordReflect = requires(RecordReflector<T>& r) {
    T::Reflect(r);
};

template <typename E>
struct EnumRegistry {
    static std::vector<EnumItem>& Items() {
        static std::vector<EnumItem> items;
        return items;
    }
    static std::string& Name() {
        static std::string name;
        return name;
    }
};

template <typename Owner, typename F>
void* MemberAddress(void* owner, const unsigned char* member) {
    F Owner::*m;
    std::memcpy(&m, member, sizeof(m));
    return &(static_cast<Owner*>(owner)->*m);
}

template <typename T>
const ComponentType* RefTargetOf();

template <typename T>
TypeInfo MakeTypeInfo();

}  // namespace detail

namespace detail {
// A field of an owner type: its name, value type and the member pointer its address comes from.
template <typename Owner, typename F>
FieldInfo MakeField(const char* name, F Owner::*member, void* (*addr)(void*, const unsigned char*)) {
    FieldInfo f;
    f.name = name;
    f.type = &TypeOf<F>();
    static_assert(sizeof(member) <= sizeof(f.member));
    std::memcpy(f.member, &member, sizeof(member));
    f.addr = addr;
    return f;
}
}  // namespace detail

// Records: plain structs with `static void Reflect(RecordReflector<T>&)`.
template <typename T>
class RecordReflector {
public:
    explicit RecordReflector(TypeInfo& info) : info_(info) {}
    template <typename F, typename B>
    requires std::is_base_of_v<B, T> RecordReflector& field(const char* name, F B::*member) {
        F T::*m = member;
        info_.fields.push_back(detail::MakeField<T, F>(name, m, &detail::MemberAddress<T, F>));
        return *this;
    }

private:
    TypeInfo& info_;
};

// Enumerations register their names once, in a source file: KV_ENUM(game::Kind, "None", "Walk").
template <typename E>
bool RegisterEnum(const char* name, std::vector<EnumItem> items) {
    detail::EnumRegistry<E>::Items() = std::move(items);
    detail::EnumRegistry<E>::Name() = name;
    return true;
}
std::vector<EnumItem> SequentialEnumItems(std::initializer_list<const char*> names);

#define KV_ENUM_CAT2(a, b) a##b
#define KV_ENUM_CAT(a, b) KV_ENUM_CAT2(a, b)
#define KV_ENUM(E, ...)                                                             \
    static const bool KV_ENUM_CAT(kv_enum_registered_, __LINE__) [[maybe_unused]] = \
        ::engine::RegisterEnum<E>(#E, ::engine::SequentialEnumItems({__VA_ARGS__}))
#define KV_ENUM_VALUES(E, ...)                                                      \
    static const bool KV_ENUM_CAT(kv_enum_registered_, __LINE__) [[maybe_unused]] = \
        ::engine::RegisterEnum<E>(#E, std::vector<::engine::EnumItem>{__VA_ARGS__})

namespace detail {

template <typename T>
TypeInfo MakeTypeInfo() {
    TypeInfo t;
    t.size = sizeof(T);
    if constexpr (std::is_same_v<T, bool>) {
        t.kind = TypeKind::Bool;
        t.name = "bool";
        t.bits = 8;
    } else if constexpr (std::is_enum_v<T>) {
        using U = std::underlying_type_t<T>;
        t.kind = TypeKind::Enum;
        t.bits = sizeof(U) * 8;
        t.isSigned = std::is_signed_v<U>;
        t.enumItems = &EnumRegistry<T>::Items();
        t.name = "enum";
    } else if constexpr (std::is_integral_v<T>) {
        t.kind = TypeKind::Int;
        t.bits = sizeof(T) * 8;
        t.isSigned = std::is_signed_v<T>;
        t.name = (t.isSigned ? "int" : "uint") + std::to_string(t.bits);
    } else if constexpr (std::is_floating_point_v<T>) {
        t.kind = TypeKind::Float;
        t.bits = sizeof(T) * 8;
        t.name = sizeof(T) == 4 ? "float" : "double";
    } else if constexpr (std::is_same_v<T, std::string>) {
        t.kind = TypeKind::String;
        t.name = "string";
    } else if constexpr (std::is_same_v<T, Vec2>) {
        t.kind = TypeKind::Vec2;
        t.name = "Vec2";
    } else if constexpr (std::is_same_v<T, Vec3>) {
        t.kind = TypeKind::Vec3;
        t.name = "Vec3";
    } else if constexpr (std::is_same_v<T, Vec4>) {
        t.kind = TypeKind::Vec4;
        t.name = "Vec4";
    } else if constexpr (std::is_same_v<T, Quat>) {
        t.kind = TypeKind::Quat;
        t.name = "Quat";
    } else if constexpr (std::is_same_v<T, Color>) {
        t.kind = TypeKind::Color;
        t.name = "Color";
    } else if constexpr (IsRef<T>::value) {
        using Target = typename IsRef<T>::Target;
        t.kind = TypeKind::Ref;
        t.name = "Ref";
        if constexpr (std::is_same_v<Target, GameObject>) {
            t.refToObject = true;
        } else {
            t.refTarget = &RefTargetOf<Target>;
        }
    } else if constexpr (IsVector<T>::value) {
        using E = typename IsVector<T>::Element;
        t.kind = TypeKind::Array;
        t.name = "vector";
        t.element = &TypeOf<E>();
        t.arraySize = [](const void* a) { return static_cast<const T*>(a)->size(); };
        t.arrayResize = [](void* a, size_t n) { static_cast<T*>(a)->resize(n); };
        if constexpr (std::is_same_v<E, bool>) {
            t.arrayAt = nullptr;  // std::vector<bool> has no addressable elements; use std::vector<uint8_t>
        } else {
            t.arrayAt = [](void* a, size_t i) -> void* { return &(*static_cast<T*>(a))[i]; };
        }
    } else if constexpr (IsStdArray<T>::value) {
        using E = typename IsStdArray<T>::Element;
        t.kind = TypeKind::Array;
        t.name = "array";
        t.element = &TypeOf<E>();
        t.fixedCount = static_cast<int>(IsStdArray<T>::kCount);
        t.arraySize = [](const void*) { return IsStdArray<T>::kCount; };
        t.arrayResize = nullptr;
        t.arrayAt = [](void* a, size_t i) -> void* { return &(*static_cast<T*>(a))[i]; };
    } else if constexpr (HasRecordReflect<T>) {
        t.kind = TypeKind::Record;
        t.name = "record";
        RecordReflector<T> r(t);
        T::Reflect(r);
    } else {
        static_assert(sizeof(T) == 0, "type cannot be reflected");
    }
    return t;
}

}  // namespace detail

template <typename T>
const TypeInfo& TypeOf() {
    static_assert(!std::is_same_v<T, std::vector<bool>>, "use std::vector<uint8_t> for reflected bool lists");
    static const TypeInfo info = detail::MakeTypeInfo<T>();
    return info;
}

}  // namespace engine
