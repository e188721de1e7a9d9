// The one place that speaks JSON text (the parser library is slow to compile, so it stays here).
#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Value.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// Builds a Value straight from the parser's events. The parser itself keeps no call stack per level,
// and the builder refuses anything nested deeper than Value::kMaxDepth, so no text can make reading,
// copying or freeing the value run out of stack.
class ValueBuilder {
public:
    bool null() { return put(Value()); }
    bool boolean(bool b) { return put(Value(b)); }
    bool number_integer(Json::number_integer_t v) { return put(Value(static_cast<int64_t>(v))); }
    bool number_unsigned(Json::number_unsigned_t v) {
        // Above the signed range it stays a (rounded) number, so a field too small for it refuses it.
        if (v > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return put(Value(static_cast<double>(v)));
        return put(Value(static_cast<int64_t>(v)));
    }
    bool number_float(Json::number_float_t v, const std::string&) { return put(Value(v)); }
    bool string(std::string& s) { return put(Value(std::move(s))); }
    bool binary(Json::binary_t&) { return fail("binary data is not JSON text"); }
    bool start_object(std::size_t) { return open(Value::MakeObject()); }
    bool key(std::string& k) {
        key_ = std::move(k);
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(Value::MakeArray()); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) { return fail(e.what()); }

    Value& result() { return root_; }
    const std::string& error() const { return error_; }

private:
    Value root_;
    std::vector<Value*> open_;  // the containers being filled, outermost first
    std::string key_;
    std::string error_;

    bool fail(std::string message) {
        error_ = std::move(message);
        return false;
    }
    // Puts v into the innermost open container (or makes it the result) and returns where it now lives.
    Value* place(Value v) {
        if (open_.empty()) {
            root_ = std::move(v);
            return &root_;
        }
        Value& parent = *open_.back();
        if (parent.isArray()) {
            parent.items().push_back(std::move(v));
            return &parent.items().back();
        }
        return &parent.set(std::move(key_), std::move(v));
    }
    bool put(Value v) {
        place(std::move(v));
        return true;
    }
    bool open(Value container) {
        if (open_.size() >= Value::kMaxDepth)
            return fail(fmt::format("values are nested deeper than {} levels", Value::kMaxDepth));
        open_.push_back(place(std::move(container)));
        return true;
    }
    bool close() {
        open_.pop_back();
        return true;
    }
};

Json ToJson(const Value& v) {
    switch (v.kind()) {
        case Value::Kind::Null: return nullptr;
        case Value::Kind::Bool: return v.asBool();
        case Value::Kind::Int: return v.asInt();
        case Value::Kind::Float: {
            double d = v.asDouble();
            if (!std::isfinite(d)) return nullptr;
            return d;
        }
        case Value::Kind::String: return v.asString();
        case Value::Kind::Array: {
            Json a = Json::array();
            for (const auto& e : v.items()) a.push_back(ToJson(e));
            return a;
        }
        case Value::Kind::Object: {
            Json o = Json::object();
            for (const auto& [k, e] : v.members()) o[k] = ToJson(e);
            return o;
        }
    }
    return nullptr;
}

}  // namespace

bool Value::Parse(std::string_view text, Value& out, std::string& error) {
    ValueBuilder builder;
    bool ok = false;
    try {
        ok = Json::sax_parse(text.begin(), text.end(), &builder, nlohmann::json::input_format_t::json, true, true);
    } catch (const Json::exception& e) {
        error = e.what();
        return false;
    }
    if (!ok) {
        error = builder.error().empty() ? "the text cannot be read as JSON" : builder.error();
        return false;
    }
    out = std::move(builder.result());
    return true;
}

std::string Value::toJson(bool pretty) const {
    return ToJson(*this).dump(pretty ? 2 : -1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine
