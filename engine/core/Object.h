#pragma once
// Every scene object and component is an Object with a slot in one table. A Ref is a slot and a
// generation: it reads as null once its object is destroyed and the slot's generation moved on.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class Object;

struct ObjectSlot {
    Object* ptr = nullptr;
    uint32_t generation = 1;
};

class ObjectTable {
public:
    static uint32_t Acquire(Object* obj, uint32_t& generation);
    static void Release(uint32_t slot);
    static Object* Resolve(uint32_t slot, uint32_t generation) {
        if (slot >= slots_.size()) return nullptr;
        const ObjectSlot& s = slots_[slot];
        return s.generation == generation ? s.ptr : nullptr;
    }
    static size_t LiveCount() { return live_; }

private:
    static inline std::vector<ObjectSlot> slots_ = std::vector<ObjectSlot>(1);
    static inline std::vector<uint32_t> free_;
    static inline size_t live_ = 0;
};

// The untyped handle; Ref<T> adds the type. Slot 0 is never used, so a zeroed handle is null.
struct RefBase {
    uint32_t slot = 0;
    uint32_t generation = 0;

    Object* resolve() const { return ObjectTable::Resolve(slot, generation); }
    bool operator==(const RefBase&) const = default;
    bool isNull() const { return resolve() == nullptr; }
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    RefBase handle() const { return {slot_, generation_}; }
    // A stable number for this object's life (used for deterministic ordering and dumps).
    uint64_t instanceId() const { return serial_; }
    bool isDestroying() const { return destroying_; }

protected:
    friend class Engine;
    bool destroying_ = false;

private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
    uint64_t serial_ = 0;
    static inline uint64_t nextSerial_ = 1;
};

template <typename T>
class Ref : public RefBase {
public:
    using Target = T;
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const T* obj) {
        if (obj) static_cast<RefBase&>(*this) = obj->handle();
    }
    Ref(const T& obj) : Ref(&obj) {}
    template <typename U>
        requires std::is_base_of_v<T, U>
    Ref(const Ref<U>& other) : RefBase(other) {}
    explicit Ref(RefBase base) : RefBase(base) {}

    T* get() const { return static_cast<T*>(resolve()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return resolve() != nullptr; }
    bool operator==(const Ref& o) const { return RefBase::operator==(o); }
    bool operator==(std::nullptr_t) const { return resolve() == nullptr; }

    // A checked downcast: null when the target is not a U.
    template <typename U>
    Ref<U> as() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }
};

}  // namespace engine
