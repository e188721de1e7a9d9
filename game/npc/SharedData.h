#pragma once
// A record or list held by reference: several owners see one object and its changes. Timetable
// entries flattened for many NPCs share their clock times, day masks and lines this way. Scene files
// read and write the shared object as if it were held by value; an empty handle reads as a fresh default.
#include <cstring>
#include <memory>
#include <utility>

#include "engine/core/TypeInfo.h"

namespace game {

template <typename T>
class SharedData {
public:
    SharedData() = default;
    explicit SharedData(std::shared_ptr<T> data) : data_(std::move(data)) {}
    static SharedData Make(T value) { return SharedData(std::make_shared<T>(std::move(value))); }

    T* get() const { return data_.get(); }
    T* operator->() const { return data_.get(); }
    T& operator*() const { return *data_; }
    explicit operator bool() const { return data_ != nullptr; }
    // Same object, not equal contents.
    bool operator==(const SharedData& other) const { return data_ == other.data_; }
    // The held object, made when there is none.
    T& Ensure() {
        if (!data_) data_ = std::make_shared<T>();
        return *data_;
    }
    // A new object with the same contents (empty stays empty).
    SharedData Copy() const { return data_ ? Make(*data_) : SharedData(); }

private:
    std::shared_ptr<T> data_;
};

namespace detail {

template <typename T>
void* SharedRecordFieldAddress(void* owner, const unsigned char* member) {
    size_t index = 0;
    std::memcpy(&index, member, sizeof(index));
    T& record = static_cast<SharedData<T>*>(owner)->Ensure();
    return engine::TypeOf<T>().fields[index].address(&record);
}

// The reflected form of SharedData<T>: the fields (or elements) of T, reached through the handle.
template <typename T>
engine::TypeInfo MakeSharedDataType() {
    const engine::TypeInfo& inner = engine::TypeOf<T>();
    engine::TypeInfo t = inner;
    t.size = sizeof(SharedData<T>);
    if constexpr (engine::detail::IsVector<T>::value) {
        t.arraySize = [](const void* a) -> size_t {
            const T* list = static_cast<const SharedData<T>*>(a)->get();
            return list ? list->size() : 0;
        };
        t.arrayResize = [](void* a, size_t n) { static_cast<SharedData<T>*>(a)->Ensure().resize(n); };
        t.arrayAt = [](void* a, size_t i) -> void* { return &static_cast<SharedData<T>*>(a)->Ensure()[i]; };
    } else {
        static_assert(engine::detail::HasRecordReflect<T>, "shared data is a record or a list");
        for (size_t i = 0; i < t.fields.size(); ++i) {
            t.fields[i].addr = &SharedRecordFieldAddress<T>;
            std::memset(t.fields[i].member, 0, sizeof(t.fields[i].member));
            std::memcpy(t.fields[i].member, &i, sizeof(i));
        }
    }
    return t;
}

}  // namespace detail
}  // namespace game

// Declares the reflected form of SharedData<T>; use once, at global scope, right after T is complete.
#define KV_SHARED_DATA_TYPE(T)                                                \
    namespace engine {                                                        \
    template <>                                                               \
    inline const TypeInfo& TypeOf<::game::SharedData<T>>() {                  \
        static const TypeInfo info = ::game::detail::MakeSharedDataType<T>(); \
        return info;                                                          \
    }                                                                         \
    }                                                                         \
    static_assert(true)
