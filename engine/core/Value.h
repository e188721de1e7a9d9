#pragma once
// A small JSON-like value: what scene files, the runner's get/set/dump and reflection exchange.
// Objects keep their keys in insertion order so dumps are stable.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Value {
public:
    enum class Kind { Null, Bool, Int, Float, String, Array, Object };
    using Array = std::vector<Value>;
    using Member = std::pair<std::string, Value>;
    using Object = std::vector<Member>;

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : kind_(Kind::Bool), int_(b ? 1 : 0) {}
    Value(int v) : kind_(Kind::Int), int_(v) {}
    Value(unsigned v) : kind_(Kind::Int), int_(v) {}
    Value(long v) : kind_(Kind::Int), int_(v) {}
    Value(long long v) : kind_(Kind::Int), int_(v) {}
    Value(unsigned long v) : kind_(Kind::Int), int_(static_cast<int64_t>(v)) {}
    Value(unsigned long long v) : kind_(Kind::Int), int_(static_cast<int64_t>(v)) {}
    Value(double v) : kind_(Kind::Float), float_(v) {}
    Value(float v) : kind_(Kind::Float), float_(v) {}
    Value(std::string s) : kind_(Kind::String), str_(std::move(s)) {}
    Value(std::string_view s) : kind_(Kind::String), str_(s) {}
    Value(const char* s) : kind_(Kind::String), str_(s) {}
    Value(Array a) : kind_(Kind::Array), arr_(std::move(a)) {}

    static Value MakeArray() { return Value(Array{}); }
    static Value MakeObject() {
        Value v;
        v.kind_ = Kind::Object;
        return v;
    }

    Kind kind() const { return kind_; }
    bool isNull() const { return kind_ == Kind::Null; }
    bool isBool() const { return kind_ == Kind::Bool; }
    bool isNumber() const { return kind_ == Kind::Int || kind_ == Kind::Float; }
    bool isInt() const { return kind_ == Kind::Int; }
    bool isString() const { return kind_ == Kind::String; }
    bool isArray() const { return kind_ == Kind::Array; }
    bool isObject() const { return kind_ == Kind::Object; }

    bool asBool() const { return kind_ == Kind::Float ? float_ != 0 : int_ != 0; }
    int64_t asInt() const { return kind_ == Kind::Float ? static_cast<int64_t>(float_) : int_; }
    double asDouble() const { return kind_ == Kind::Float ? float_ : static_cast<double>(int_); }
    const std::string& asString() const { return str_; }
    const Array& items() const { return arr_; }
    Array& items() { return arr_; }
    const Object& members() const { return obj_; }
    Object& members() { return obj_; }
    size_t size() const { return kind_ == Kind::Array ? arr_.size() : kind_ == Kind::Object ? obj_.size() : 0; }
    const Value& operator[](size_t i) const { return arr_[i]; }

    // Object access; a missing key reads as a shared null value.
    const Value* find(std::string_view key) const;
    const Value& get(std::string_view key) const;
    bool has(std::string_view key) const { return find(key) != nullptr; }
    Value& set(std::string key, Value v);
    void push(Value v) {
        if (kind_ != Kind::Array) *this = MakeArray();
        arr_.push_back(std::move(v));
    }

    bool operator==(const Value& o) const;

    // JSON text. Parse returns false with a message (line and column) on bad text, on a number too large
    // for a double and on arrays and objects nested deeper than kMaxDepth.
    static constexpr size_t kMaxDepth = 256;
    static bool Parse(std::string_view text, Value& out, std::string& error);
    std::string toJson(bool pretty = false) const;

    const char* kindName() const;

private:
    Kind kind_ = Kind::Null;
    int64_t int_ = 0;
    double float_ = 0;
    std::string str_;
    Array arr_;
    Object obj_;
};

}  // namespace engine
