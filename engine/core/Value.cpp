/*
 * Key lookup, insertion and equality for Value. Objects are vectors of key-value pairs, so find
 * scans linearly, get builds on it, and set scans before appending, which keeps keys unique.
 */
#include "engine/core/Value.h"

#include <cmath>

namespace engine {

const Value* Value::find(std::string_view key) const {
    if (kind_ != Kind::Object) return nullptr;
    for (const auto& [k, v] : obj_)
        if (k == key) return &v;
    return nullptr;
}

const Value& Value::get(std::string_view key) const {
    static const Value kNull;
    const Value* v = find(key);
    return v ? *v : kNull;
}

Value& Value::set(std::string key, Value v) {
    // Anything that is not an object, even a filled array, loses its content here and becomes an
    // empty object.
    if (kind_ != Kind::Object) *this = MakeObject();
    for (auto& [k, existing] : obj_) {
        if (k == key) {
            existing = std::move(v);
            return existing;
        }
    }
    obj_.emplace_back(std::move(key), std::move(v));
    // The reference points into the vector, so a later set that appends may invalidate it.
    return obj_.back().second;
}

bool Value::operator==(const Value& o) const {
    if (isNumber() && o.isNumber()) {
        // Integers compare exactly; a mixed pair goes through double, so 1 equals 1.0.
        if (kind_ == Kind::Int && o.kind_ == Kind::Int) return int_ == o.int_;
        return asDouble() == o.asDouble();
    }
    if (kind_ != o.kind_) return false;
    switch (kind_) {
        case Kind::Null: return true;
        case Kind::Bool: return int_ == o.int_;
        case Kind::String: return str_ == o.str_;
        case Kind::Array: return arr_ == o.arr_;
        // Member order counts: the same keys inserted in another order compare unequal.
        case Kind::Object: return obj_ == o.obj_;
        default: return false;
    }
}

const char* Value::kindName() const {
    switch (kind_) {
        case Kind::Null: return "null";
        case Kind::Bool: return "bool";
        case Kind::Int: return "integer";
        case Kind::Float: return "number";
        case Kind::String: return "string";
        case Kind::Array: return "array";
        case Kind::Object: return "object";
    }
    return "?";
}

}  // namespace engine
