#include "engine/ui/UiCall.h"

#include <cmath>

#include "engine/core/Engine.h"

namespace engine {

namespace {

// The fixed argument as the method's argument kind; false when it does not fit.
bool FixedArgument(const Value& arg, ArgKind kind, Value& out) {
    switch (kind) {
        case ArgKind::None:
            out = Value();
            return true;
        case ArgKind::Bool:
            out = arg;
            return arg.isBool();
        case ArgKind::Int:
            out = Value(arg.asInt());
            return arg.isInt() || (arg.isNumber() && std::floor(arg.asDouble()) == arg.asDouble());
        case ArgKind::Float:
            out = Value(arg.asDouble());
            return arg.isNumber();
        case ArgKind::String:
            out = arg;
            return arg.isString();
    }
    return false;
}

const char* ArgKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "no argument";
        case ArgKind::Bool:
            return "a bool";
        case ArgKind::Int:
            return "an integer";
        case ArgKind::Float:
            return "a number";
        case ArgKind::String:
            return "a string";
    }
    return "?";
}

TypeInfo MakeUiCallType() {
    TypeInfo t;
    t.kind = TypeKind::Record;
    t.name = "record";
    t.size = sizeof(UiCall);
    RecordReflector<UiCall> r(t);
    r.field("target", &UiCall::target).field("component", &UiCall::component).field("method", &UiCall::method);
    FieldInfo arg;
    arg.name = "arg";
    arg.type = &TypeOf<std::string>();  // nominal: the property passes values through as they are
    arg.getProp = [](void* owner, const unsigned char*, const RefCodec*) -> Value {
        return static_cast<UiCall*>(owner)->arg;
    };
    arg.setProp = [](void* owner, const unsigned char*, const Value& v, const RefCodec*, std::string& error) {
        if (v.isArray() || v.isObject()) {
            error = "expected an integer, number, bool or string, got " + v.toJson();
            return false;
        }
        static_cast<UiCall*>(owner)->arg = v;
        return true;
    };
    t.fields.push_back(std::move(arg));
    return t;
}

}  // namespace

template <>
const TypeInfo& TypeOf<UiCall>() {
    static const TypeInfo info = MakeUiCallType();
    return info;
}

bool UiCall::Run(const Value& eventValue, const Component& widget) const {
    GameObject* go = target.get();
    if (!go) {
        LogError("{} on '{}': handler {}.{} has no target object", widget.type().name(), widget.gameObject().path(),
                 component, method);
        return false;
    }
    Component* c = go->GetComponent(component);
    if (!c) {
        LogError("{} on '{}': handler target '{}' has no component {}", widget.type().name(),
                 widget.gameObject().path(), go->path(), component);
        return false;
    }
    const MethodInfo* info = c->type().findMethod(method);
    if (!info) {
        LogError("{} on '{}': component {} on '{}' has no method {}", widget.type().name(), widget.gameObject().path(),
                 component, go->path(), method);
        return false;
    }
    if (arg.isNull()) return Engine::Get().CallMethod(*c, method, info->arg == ArgKind::None ? Value() : eventValue);
    Value fixed;
    if (!FixedArgument(arg, info->arg, fixed)) {
        LogError("{} on '{}': argument {} does not fit {}.{}, which takes {}", widget.type().name(),
                 widget.gameObject().path(), arg.toJson(), component, method, ArgKindName(info->arg));
        return false;
    }
    return Engine::Get().CallMethod(*c, method, fixed);
}

void UiCall::RunAll(const std::vector<UiCall>& calls, const Value& eventValue, const Component& widget) {
    for (const UiCall& call : calls) call.Run(eventValue, widget);
}

}  // namespace engine
