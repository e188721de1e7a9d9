#pragma once
// Reflection of component types: name, base, factory, authored fields, methods callable by name,
// the lifecycle hooks the type overrides, and its execution order.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/TypeInfo.h"

namespace engine {

class Component;
class Collider;
struct Collision;
class Routine;

enum class Hook : uint32_t {
    Awake = 1u << 0,
    OnEnable = 1u << 1,
    Start = 1u << 2,
    Update = 1u << 3,
    FixedUpdate = 1u << 4,
    LateUpdate = 1u << 5,
    OnDisable = 1u << 6,
    OnDestroy = 1u << 7,
    OnTriggerEnter = 1u << 8,
    OnTriggerStay = 1u << 9,
    OnTriggerExit = 1u << 10,
    OnCollisionEnter = 1u << 11,
    OnCollisionStay = 1u << 12,
    OnCollisionExit = 1u << 13,
    OnBecameVisible = 1u << 14,
    OnBecameInvisible = 1u << 15,
    OnGUI = 1u << 16,
};

struct MethodInfo {
    std::string name;
    // The parameter's type (null for a method without one).
    const TypeInfo* argType = nullptr;
    bool returnsRoutine = false;
    // Converts the argument and calls the method; a routine result is handed to `started` (the caller
    // starts it). False with a message, and no call, when the argument does not convert.
    bool (*call)(Component* self, const unsigned char* fn, const Value& arg, Routine* started,
                 std::string& error) = nullptr;
    alignas(16) unsigned char fn[16] = {};

    // Whether this entry was registered from that member function.
    template <typename F>
    requires std::is_member_function_pointer_v<F>
    bool is(F member) const {
        static_assert(sizeof(F) <= sizeof(fn));
        unsigned char raw[sizeof(fn)] = {};
        std::memcpy(raw, &member, sizeof(F));
        return std::memcmp(raw, fn, sizeof(fn)) == 0;
    }
};

class ComponentType {
public:
    const std::string& name() const { return name_; }
    const ComponentType* base() const { return base_; }
    bool isAbstract() const { return create_ == nullptr; }
    bool overrides(Hook h) const { return (hooks_ & static_cast<uint32_t>(h)) != 0; }
    uint32_t hooks() const { return hooks_; }
    int executionOrder() const { return order_; }
    const std::vector<FieldInfo>& fields() const { return fields_; }
    const FieldInfo* findField(std::string_view n) const;
    const MethodInfo* findMethod(std::string_view n) const;
    // The method registered from that member function (typed calls), or null.
    template <typename F>
    requires std::is_member_function_pointer_v<F>
    const MethodInfo* findMethod(F member) const {
        for (const MethodInfo& m : methods_)
            if (m.is(member)) return &m;
        return nullptr;
    }
    const std::vector<MethodInfo>& methods() const { return methods_; }
    bool isA(const ComponentType& other) const;
    std::unique_ptr<Component> create() const;
    // Sequence number of registration (ids for per-type lists).
    uint32_t id() const { return id_; }

    static const ComponentType* Find(std::string_view name);
    static const std::vector<const ComponentType*>& All();

    template <typename T>
    static ComponentType& Create(const char* name);

private:
    template <typename T>
    friend class Reflector;
    static void Register(ComponentType* t);
    void rebuildIndex();

    std::string name_;
    const ComponentType* base_ = nullptr;
    Component* (*create_)() = nullptr;
    uint32_t hooks_ = 0;
    int order_ = 0;
    uint32_t id_ = 0;
    std::vector<FieldInfo> fields_;
    std::vector<MethodInfo> methods_;
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, size_t, NameHash, std::equal_to<>> methodIndex_;
};

namespace detail {

template <typename Owner, typename F>
void* ComponentMemberAddress(void* owner, const unsigned char* member) {
    F Owner::*m;
    std::memcpy(&m, member, sizeof(m));
    return &(static_cast<Owner*>(static_cast<Component*>(owner))->*m);
}

// The argument of a call by name as the parameter's type. Enumerations take their names or their
// numbers; a text argument (a host message, an animation event) for a number or a flag is read as
// JSON. False with a message when it does not convert.
template <typename T>
bool ConvertArg(const Value& v, T& out, std::string& error) {
    const TypeInfo& type = TypeOf<T>();
    if (v.isNull()) {
        error = "it takes an argument (" + type.name + ") and none was given";
        return false;
    }
    if (v.isString() && type.kind != TypeKind::String && type.kind != TypeKind::Enum) {
        Value parsed;
        std::string parseError;
        if (!Value::Parse(v.asString(), parsed, parseError) || parsed.isString()) {
            error = "the argument \"" + v.asString() + "\" is not a " + type.name;
            return false;
        }
        return ConvertArg(parsed, out, error);
    }
    if (!WriteValue(type, &out, v, nullptr, error)) {
        error = "the argument does not convert: " + error;
        return false;
    }
    return true;
}

}  // namespace detail

template <typename T>
class Reflector {
public:
    explicit Reflector(ComponentType& type) : type_(type) {}

    template <typename F, typename B>
    requires std::is_base_of_v<B, T> Reflector& field(const char* name, F B::*member) {
        // Addressed through T, so members of a plain base (a stored record) work as well.
        F T::*m = member;
        replaceOrAdd(detail::MakeField<T, F>(name, m, &detail::ComponentMemberAddress<T, F>));
        return *this;
    }

    // A computed value: shown by get and dump; settable when a setter (taking the value or a const
    // reference to it) is given. Not saved or cloned.
    template <typename V, typename B, typename Setter = std::nullptr_t>
    requires std::is_base_of_v<B, T> Reflector& property(const char* name, V (B::*getter)() const,
                                                         Setter setter = nullptr) {
        using D = std::decay_t<V>;
        FieldInfo f;
        f.name = name;
        f.type = &TypeOf<D>();
        std::memcpy(f.member, &getter, sizeof(getter));
        f.getProp = [](void* owner, const unsigned char* g, const RefCodec* codec) -> Value {
            V (B::*get)() const;
            std::memcpy(&get, g, sizeof(get));
            D value = (static_cast<B*>(static_cast<Component*>(owner))->*get)();
            return ReadValue(TypeOf<D>(), &value, codec);
        };
        if constexpr (!std::is_null_pointer_v<Setter>) {
            static_assert(sizeof(setter) <= sizeof(f.setter));
            if (setter) {
                std::memcpy(f.setter, &setter, sizeof(setter));
                f.setProp = [](void* owner, const unsigned char* raw, const Value& v, const RefCodec* codec,
                               std::string& error) -> bool {
                    Setter set;
                    std::memcpy(&set, raw, sizeof(set));
                    D value{};
                    if (!WriteValue(TypeOf<D>(), &value, v, codec, error)) return false;
                    (static_cast<B*>(static_cast<Component*>(owner))->*set)(value);
                    return true;
                };
            }
        }
        replaceOrAdd(std::move(f));
        return *this;
    }

    // Methods callable by name: no argument or one (bool, integer, enum, float, string); a method may
    // return a Routine, which the caller starts.
    template <typename R, typename B, typename... A>
    requires std::is_base_of_v<B, T> &&(sizeof...(A) <= 1) Reflector& method(const char* name, R (B::*fn)(A...)) {
        static_assert(std::is_void_v<R> || std::is_same_v<R, Routine> || std::is_same_v<R, bool>,
                      "methods called by name return void, bool or a Routine");
        MethodInfo m;
        m.name = name;
        m.returnsRoutine = std::is_same_v<R, Routine>;
        static_assert(sizeof(fn) <= sizeof(m.fn));
        std::memcpy(m.fn, &fn, sizeof(fn));
        if constexpr (sizeof...(A) == 1) m.argType = &TypeOf<std::decay_t<A>...>();
        m.call = &Call<R, B, A...>;
        type_.methods_.push_back(std::move(m));
        type_.rebuildIndex();
        return *this;
    }

    Reflector& order(int executionOrder) {
        type_.order_ = executionOrder;
        return *this;
    }

private:
    template <typename R, typename B, typename... A>
    static bool Call(Component* self, const unsigned char* raw, const Value& arg, Routine* started, std::string& error);

    void replaceOrAdd(FieldInfo f) {
        for (auto& existing : type_.fields_) {
            if (existing.name == f.name) {
                existing = std::move(f);
                return;
            }
        }
        type_.fields_.push_back(std::move(f));
    }

    ComponentType& type_;
};

}  // namespace engine
