/*
 * Converts between raw memory and Value, guided by the TypeInfo that describes the memory.
 * ReadValue and WriteValue switch on the kind and call themselves for array elements. Records go
 * field by field through ReadField and WriteField, which call a property's accessor functions or
 * come back to ReadValue and WriteValue with the field's address. The caller's codec is handed
 * down the whole way and is used only where a reference is met. A failed write returns false, and
 * each level puts its index or field name before the message from below, so the text reads as a
 * path to the bad value.
 */
#include "engine/core/TypeInfo.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/core/Component.h"

namespace engine {

// Numbers the names from 0 in the order given: "None", "Walk" become 0 and 1. The names must
// therefore follow the enumerators without gaps; an enumeration with other values has to be
// registered with its values spelled out, as KV_ENUM_VALUES does.
std::vector<EnumItem> SequentialEnumItems(std::initializer_list<const char*> names) {
    std::vector<EnumItem> items;
    int64_t v = 0;
    for (const char* n : names) items.push_back({n, v++});
    return items;
}

// The pointer belongs to the registered item, so it is good only while the enumeration's item list
// is left unchanged. Where two names share a value the first one wins, and that is the name
// ReadValue gives out.
const char* TypeInfo::enumName(int64_t v) const {
    if (!enumItems) return nullptr;
    for (const auto& item : *enumItems)
        if (item.value == v) return item.name.c_str();
    return nullptr;
}

// The match is exact, including case, and out is written only when a name is found.
bool TypeInfo::enumValue(std::string_view n, int64_t& out) const {
    if (!enumItems) return false;
    for (const auto& item : *enumItems) {
        if (item.name == n) {
            out = item.value;
            return true;
        }
    }
    return false;
}

// A 64-bit unsigned value is read through int64_t, so its upper half comes out negative: the
// largest uint64 loads as -1. StoreInt puts the same bits back, so the round trip loses nothing.
int64_t LoadInt(const TypeInfo& t, const void* addr) {
    // Each branch widens on its own: a shared conditional would turn a signed -1 into 4294967295.
    switch (t.bits) {
        case 8:
            if (t.isSigned) return *static_cast<const int8_t*>(addr);
            return *static_cast<const uint8_t*>(addr);
        case 16:
            if (t.isSigned) return *static_cast<const int16_t*>(addr);
            return *static_cast<const uint16_t*>(addr);
        case 32:
            if (t.isSigned) return *static_cast<const int32_t*>(addr);
            return *static_cast<const uint32_t*>(addr);
        default: return *static_cast<const int64_t*>(addr);
    }
}

// Narrows without any check: 300 stored in an unsigned 8-bit field would become 44. WriteValue
// therefore calls IntRange first for integers.
void StoreInt(const TypeInfo& t, void* addr, int64_t v) {
    switch (t.bits) {
        case 8:
            if (t.isSigned)
                *static_cast<int8_t*>(addr) = static_cast<int8_t>(v);
            else
                *static_cast<uint8_t*>(addr) = static_cast<uint8_t>(v);
            break;
        case 16:
            if (t.isSigned)
                *static_cast<int16_t*>(addr) = static_cast<int16_t>(v);
            else
                *static_cast<uint16_t*>(addr) = static_cast<uint16_t>(v);
            break;
        case 32:
            if (t.isSigned)
                *static_cast<int32_t*>(addr) = static_cast<int32_t>(v);
            else
                *static_cast<uint32_t*>(addr) = static_cast<uint32_t>(v);
            break;
        default: *static_cast<int64_t*>(addr) = v;
    }
}

namespace {

// A float shown as its shortest decimal form, so 0.1f reads as 0.1 in files and dumps.
double ShortFloat(float f) {
    // Infinity and NaN have no JSON form, so they are shown as 0.
    if (!std::isfinite(f)) return 0;
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof(buf), f);
    *res.ptr = 0;
    // Parsing the short text as a double is what drops the noise: 0.1f widened directly would be
    // 0.10000000149..., while "0.1" parsed gives the double 0.1, which narrows to 0.1f again.
    return std::strtod(buf, nullptr);
}

// f points at the first component and the other n - 1 must follow it directly in memory, as they
// do when callers pass the address of x or r.
Value Floats(const float* f, int n) {
    Value a = Value::MakeArray();
    for (int i = 0; i < n; ++i) a.push(ShortFloat(f[i]));
    return a;
}

// The length must match exactly. All elements are checked before the first is stored, so [1, "a",
// 3] leaves out untouched instead of half written.
bool ReadFloats(const Value& v, float* out, int n, std::string& error) {
    if (!v.isArray() || static_cast<int>(v.size()) != n) {
        error = "expected an array of " + std::to_string(n) + " numbers, got " + v.toJson();
        return false;
    }
    for (int i = 0; i < n; ++i) {
        if (!v[i].isNumber()) {
            error = "expected a number at index " + std::to_string(i) + ", got " + v[i].toJson();
            return false;
        }
    }
    for (int i = 0; i < n; ++i) out[i] = static_cast<float>(v[i].asDouble());
    return true;
}

bool IntRange(const TypeInfo& t, int64_t v) {
    // Must come before the shifts below, which would overflow at this width; every int64 is
    // accepted here. For 8 bits the limits work out as -128 to 127 signed and 0 to 255 unsigned.
    if (t.bits >= 64) return true;
    if (t.isSigned) {
        int64_t lo = -(int64_t(1) << (t.bits - 1));
        int64_t hi = (int64_t(1) << (t.bits - 1)) - 1;
        return v >= lo && v <= hi;
    }
    return v >= 0 && v <= (int64_t(1) << t.bits) - 1;
}

}  // namespace

// addr must point to a live object of exactly the type t describes, since the casts check nothing.
// codec may be null; references then read as null.
Value ReadValue(const TypeInfo& t, const void* addr, const RefCodec* codec) {
    switch (t.kind) {
        case TypeKind::Bool: return Value(*static_cast<const bool*>(addr));
        case TypeKind::Int: return Value(LoadInt(t, addr));
        case TypeKind::Float:
            if (t.bits == 32) return Value(ShortFloat(*static_cast<const float*>(addr)));
            return Value(*static_cast<const double*>(addr));
        case TypeKind::String: return Value(*static_cast<const std::string*>(addr));
        case TypeKind::Enum: {
            int64_t v = LoadInt(t, addr);
            const char* n = t.enumName(v);
            // A value without a name is kept as its number. WriteValue takes such a number back
            // only if the enumeration has no names registered at all.
            return n ? Value(n) : Value(v);
        }
        case TypeKind::Vec2: return Floats(&static_cast<const Vec2*>(addr)->x, 2);
        case TypeKind::Vec3: return Floats(&static_cast<const Vec3*>(addr)->x, 3);
        case TypeKind::Vec4: return Floats(&static_cast<const Vec4*>(addr)->x, 4);
        case TypeKind::Quat: {
            const Quat& q = *static_cast<const Quat*>(addr);
            // Components are copied one by one so that the order in the Value is x, y, z, w
            // whatever the layout of Quat in memory. The identity rotation reads as [0, 0, 0, 1].
            float f[4] = {q.x, q.y, q.z, q.w};
            return Floats(f, 4);
        }
        case TypeKind::Color: return Floats(&static_cast<const Color*>(addr)->r, 4);
        case TypeKind::Ref: {
            const RefBase& r = *static_cast<const RefBase*>(addr);
            // A reference that no longer resolves looks the same as one that was never set.
            if (!r.resolve()) return Value();
            return codec ? codec->Encode(r, t) : Value();
        }
        case TypeKind::Array: {
            Value a = Value::MakeArray();
            size_t n = t.arraySize(addr);
            // The elements are packed bits without addresses, so they are copied out by value
            // instead of going through arrayAt.
            if (!t.arrayAt) {  // std::vector<bool>
                const auto& bits = *static_cast<const std::vector<bool>*>(addr);
                for (bool b : bits) a.push(Value(b));
                return a;
            }
            // arrayAt exists only in a non-const form, hence the cast; the elements are only read.
            for (size_t i = 0; i < n; ++i) a.push(ReadValue(*t.element, t.arrayAt(const_cast<void*>(addr), i), codec));
            return a;
        }
        case TypeKind::Record: {
            Value o = Value::MakeObject();
            for (const auto& f : t.fields) o.set(f.name, ReadField(f, addr, codec));
            return o;
        }
    }
    // Every kind returns from its own case, so only a kind outside the enumeration gets here.
    return Value();
}

// error should be empty on entry: most kinds overwrite it, but a record appends to it. Its text
// means something only when the result is false.
bool WriteValue(const TypeInfo& t, void* addr, const Value& v, const RefCodec* codec, std::string& error) {
    switch (t.kind) {
        case TypeKind::Bool:
            if (!v.isBool() && !v.isNumber()) {
                error = "expected true or false, got " + v.toJson();
                return false;
            }
            *static_cast<bool*>(addr) = v.asBool();
            return true;
        case TypeKind::Int: {
            if (!v.isNumber()) {
                error = "expected an integer, got " + v.toJson();
                return false;
            }
            // Whole numbers held as doubles pass, so 3.0 is taken and 3.5 is not. NaN fails here
            // because it differs from itself; infinity equals its own floor and is caught by the
            // size check that follows.
            if (!v.isInt() && std::floor(v.asDouble()) != v.asDouble()) {
                error = "expected an integer, got " + v.toJson();
                return false;
            }
            // 2^63 as a double: a number from there on has no int64 form to check below.
            if (!v.isInt() && std::fabs(v.asDouble()) >= 9223372036854775808.0) {
                error = "value " + v.toJson() + " does not fit a " + t.name;
                return false;
            }
            int64_t i = v.asInt();
            if (!IntRange(t, i)) {
                error = "value " + std::to_string(i) + " does not fit a " + t.name;
                return false;
            }
            StoreInt(t, addr, i);
            return true;
        }
        case TypeKind::Float:
            if (!v.isNumber()) {
                error = "expected a number, got " + v.toJson();
                return false;
            }
            // The test is made after narrowing, because a finite double can still overflow a
            // float: 1e39 is refused for a float, whose largest value is about 3.4e38, but fits a
            // double.
            if (t.bits == 32 && !std::isfinite(static_cast<float>(v.asDouble()))) {
                error = "value " + v.toJson() + " does not fit a " + t.name;
                return false;
            }
            if (t.bits == 32)
                *static_cast<float*>(addr) = static_cast<float>(v.asDouble());
            else
                *static_cast<double*>(addr) = v.asDouble();
            return true;
        case TypeKind::String:
            if (!v.isString()) {
                error = "expected a string, got " + v.toJson();
                return false;
            }
            *static_cast<std::string*>(addr) = v.asString();
            return true;
        case TypeKind::Enum: {
            int64_t value = 0;
            if (v.isString()) {
                if (!t.enumValue(v.asString(), value)) {
                    error = "unknown enumeration name \"" + v.asString() + "\"";
                    return false;
                }
            } else if (v.isInt()) {
                value = v.asInt();
                // A number must be one of the names' values (an enumeration without names takes any).
                if (t.enumItems && !t.enumItems->empty() && !t.enumName(value)) {
                    error = "no enumeration name has the value " + std::to_string(value);
                    return false;
                }
            } else {
                // Only values that isInt() accepts count as numbers here, so the leniency an Int
                // field shows to whole doubles does not apply.
                error = "expected an enumeration name or value, got " + v.toJson();
                return false;
            }
            StoreInt(t, addr, value);
            return true;
        }
        case TypeKind::Vec2: return ReadFloats(v, &static_cast<Vec2*>(addr)->x, 2, error);
        case TypeKind::Vec3: return ReadFloats(v, &static_cast<Vec3*>(addr)->x, 3, error);
        case TypeKind::Vec4: return ReadFloats(v, &static_cast<Vec4*>(addr)->x, 4, error);
        case TypeKind::Quat: {
            float f[4];
            // The length picks the form: three numbers are angles, anything else must be the four
            // components. ReadValue writes only the four-number form.
            if (v.isArray() && v.size() == 3) {  // Euler angles in degrees
                if (!ReadFloats(v, f, 3, error)) return false;
                *static_cast<Quat*>(addr) = math::Euler({f[0], f[1], f[2]});
                return true;
            }
            // The array holds w last while the Quat constructor takes it first, hence f[3] in
            // front. Normalizing keeps the result a pure rotation: [0, 0, 0, 2] is stored as the
            // identity.
            if (!ReadFloats(v, f, 4, error)) return false;
            *static_cast<Quat*>(addr) = glm::normalize(Quat(f[3], f[0], f[1], f[2]));
            return true;
        }
        case TypeKind::Color: {
            // Alpha starts at 1 and a three-number array leaves it alone, so [1, 0, 0] gives an
            // opaque red.
            float f[4] = {0, 0, 0, 1};
            if (v.isArray() && v.size() == 3) {
                if (!ReadFloats(v, f, 3, error)) return false;
            } else if (!ReadFloats(v, f, 4, error)) {
                return false;
            }
            *static_cast<Color*>(addr) = {f[0], f[1], f[2], f[3]};
            return true;
        }
        case TypeKind::Ref: {
            RefBase& r = *static_cast<RefBase*>(addr);
            // Tested before the codec, so a reference can be cleared even where none is supplied.
            if (v.isNull()) {
                r = {};
                return true;
            }
            if (!codec) {
                error = "references cannot be set here";
                return false;
            }
            // Decoding goes into a local, so r keeps its old target when the codec fails.
            RefBase out;
            if (!codec->Decode(v, t, out, error)) return false;
            r = out;
            return true;
        }
        case TypeKind::Array: {
            if (!v.isArray()) {
                error = "expected an array, got " + std::string(v.kindName());
                return false;
            }
            size_t n = v.size();
            // Only an excess is refused. A std::array given fewer values keeps its remaining
            // elements: two values for four slots leave slots 2 and 3 as they were.
            if (t.fixedCount >= 0 && n > static_cast<size_t>(t.fixedCount)) {
                error = "expected at most " + std::to_string(t.fixedCount) + " elements, got " + std::to_string(n);
                return false;
            }
            // A vector must have its new length before arrayAt can hand out element addresses.
            // Elements already present are written over, not reset, so a record element keeps the
            // fields its new value does not mention.
            if (t.arrayResize) t.arrayResize(addr, n);
            for (size_t i = 0; i < n; ++i) {
                // Each element gets its own empty message, so the index can be put in front: a bad
                // second entry of a field "points" ends up as "points: [1]: ...".
                std::string e;
                if (!WriteValue(*t.element, t.arrayAt(addr, i), v[i], codec, e)) {
                    error = "[" + std::to_string(i) + "]: " + e;
                    return false;
                }
            }
            return true;
        }
        case TypeKind::Record: {
            if (!v.isObject()) {
                error = "expected an object, got " + std::string(v.kindName());
                return false;
            }
            bool ok = true;
            // Driven by the members of the value, not by the type's fields, so a field that is not
            // mentioned keeps its content. The loop goes on after a bad member, and one message
            // lists all failures, separated by "; ".
            for (const auto& [key, value] : v.members()) {
                const FieldInfo* f = t.findField(key);
                if (!f) {
                    error += (error.empty() ? "" : "; ") + ("unknown field '" + key + "'");
                    ok = false;
                    continue;
                }
                std::string e;
                if (!WriteField(*f, addr, value, codec, e)) {
                    error += (error.empty() ? "" : "; ") + (key + ": " + e);
                    ok = false;
                }
            }
            return ok;
        }
    }
    return false;
}

// A property has no address, so its getter is called with the stored member bytes. Getters take a
// plain void* owner, hence the cast.
Value ReadField(const FieldInfo& f, const void* owner, const RefCodec* codec) {
    if (f.isProperty()) return f.getProp(const_cast<void*>(owner), f.member, codec);
    return ReadValue(*f.type, f.address(owner), codec);
}

bool WriteField(const FieldInfo& f, void* owner, const Value& v, const RefCodec* codec, std::string& error) {
    if (f.isProperty()) {
        // A property without a setter can be read but not written, and is refused before any call
        // is made.
        if (!f.setProp) {
            error = "'" + f.name + "' is read-only";
            return false;
        }
        // The setter is described by its own bytes, separate from the getter's in member; passing
        // member here would hand it the wrong function.
        return f.setProp(owner, f.setter, v, codec, error);
    }
    return WriteValue(*f.type, f.address(owner), v, codec, error);
}

}  // namespace engine
