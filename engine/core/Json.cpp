// The one place that speaks JSON text (the parser library is slow to compile, so it stays here).
#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/core/Value.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

Value FromJson(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return Value();
        case Json::value_t::boolean: return Value(j.get<bool>());
        case Json::value_t::number_integer: return Value(j.get<int64_t>());
        case Json::value_t::number_unsigned: return Value(static_cast<int64_t>(j.get<uint64_t>()));
        case Json::value_t::number_float: return Value(j.get<double>());
        case Json::value_t::string: return Value(j.get<std::string>());
        case Json::value_t::array: {
            Value v = Value::MakeArray();
            v.items().reserve(j.size());
            for (const auto& e : j) v.items().push_back(FromJson(e));
            return v;
        }
        case Json::value_t::object: {
            Value v = Value::MakeObject();
            v.members().reserve(j.size());
            for (auto it = j.begin(); it != j.end(); ++it) v.members().emplace_back(it.key(), FromJson(it.value()));
            return v;
        }
        default: return Value();
    }
}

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
    try {
        Json j = Json::parse(text.begin(), text.end(), nullptr, true, true);
        out = FromJson(j);
        return true;
    } catch (const Json::parse_error& e) {
        error = e.what();
        return false;
    }
}

std::string Value::toJson(bool pretty) const {
    return ToJson(*this).dump(pretty ? 2 : -1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine
