#include "engine/ui/UiCall.h"

#include <charconv>

#include "engine/core/Engine.h"

namespace engine {

namespace {

bool ParseInt(std::string_view text, int64_t& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool ParseDouble(std::string_view text, double& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool ParseBool(std::string_view text, bool& out) {
    if (text == "true" || text == "1") {
        out = true;
        return true;
    }
    if (text == "false" || text == "0") {
        out = false;
        return true;
    }
    return false;
}

// The fixed argument read as the method's argument kind; false when the text does not fit it.
bool FixedArgument(std::string_view text, ArgKind kind, Value& out) {
    switch (kind) {
        case ArgKind::None:
            out = Value();
            return true;
        case ArgKind::Bool: {
            bool b = false;
            if (!ParseBool(text, b)) return false;
            out = Value(b);
            return true;
        }
        case ArgKind::Int: {
            int64_t i = 0;
            if (!ParseInt(text, i)) return false;
            out = Value(i);
            return true;
        }
        case ArgKind::Float: {
            double d = 0;
            if (!ParseDouble(text, d)) return false;
            out = Value(d);
            return true;
        }
        case ArgKind::String:
            out = Value(text);
            return true;
    }
    return false;
}

}  // namespace

void UiCall::Reflect(RecordReflector<UiCall>& r) {
    r.field("target", &UiCall::target)
        .field("component", &UiCall::component)
        .field("method", &UiCall::method)
        .field("arg", &UiCall::arg);
}

bool UiCall::Run(const Value& eventValue, const Component& widget) const {
    GameObject* go = target.get();
    if (!go) {
        LogError("{} on '{}': handler {}.{} has no target object", widget.type().name(), widget.gameObject().path(), component, method);
        return false;
    }
    Component* c = go->GetComponent(component);
    if (!c) {
        LogError("{} on '{}': handler target '{}' has no component {}", widget.type().name(), widget.gameObject().path(), go->path(), component);
        return false;
    }
    const MethodInfo* info = c->type().findMethod(method);
    if (!info) {
        LogError("{} on '{}': component {} on '{}' has no method {}", widget.type().name(), widget.gameObject().path(), component, go->path(), method);
        return false;
    }
    if (arg.empty()) return Engine::Get().CallMethod(*c, method, info->arg == ArgKind::None ? Value() : eventValue);
    Value fixed;
    if (!FixedArgument(arg, info->arg, fixed)) {
        LogError("{} on '{}': argument '{}' does not fit {}.{}", widget.type().name(), widget.gameObject().path(), arg, component, method);
        return false;
    }
    return Engine::Get().CallMethod(*c, method, fixed);
}

void UiCall::RunAll(const std::vector<UiCall>& calls, const Value& eventValue, const Component& widget) {
    for (const UiCall& call : calls) call.Run(eventValue, widget);
}

}  // namespace engine
