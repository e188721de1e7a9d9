/*
 * Turns a handler named in a scene file into a method call at run time. A hand-built type
 * description exposes the four fields to reflection. Run then looks up the target, component and
 * method by name, picks the argument and passes the call to the Engine; a step that fails is
 * reported under the calling widget's name.
 */
#include "engine/ui/UiCall.h"

#include "engine/core/Engine.h"
#include "engine/core/MethodForms.h"
#include "engine/core/NameErrors.h"

namespace engine {

namespace {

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
        // Null gets through this check and means that there is no fixed argument.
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
    // Built on first use and kept until the program ends, so the returned reference stays valid.
    static const TypeInfo info = MakeUiCallType();
    return info;
}

// With an event value of true, a call whose arg is 3 passes 3; without an arg, a method that takes
// an argument gets true and one that takes none gets null.
bool UiCall::Run(const Value& eventValue, const Component& widget) const {
    GameObject* go = target.get();
    if (!go) {
        LogError("{} on '{}': handler {}.{} has no target object", widget.type().name(), widget.gameObject().path(),
                 component, method);
        return false;
    }
    const std::string caller = widget.type().name() + " on '" + widget.gameObject().path() + "'";
    Component* c = go->GetComponent(component);
    if (!c)
        return NameErrors::Report(caller, component, method, "the target '" + go->path() + "' has no such component");
    // A fixed argument picks the form of the name that takes one, where a name has both.
    const MethodInfo* info = FindMethodForm(c->type(), method, !arg.isNull());
    if (!info) return NameErrors::Report(caller, component, method, "no such method");
    // Without a fixed argument, a method that takes one gets the event's own value.
    const Value& value = !arg.isNull() ? arg : info->argType ? eventValue : arg;
    std::string error;
    if (!Engine::Get().CallMethod(*c, *info, value, error)) return NameErrors::Report(caller, component, method, error);
    return true;
}

void UiCall::RunAll(const std::vector<UiCall>& calls, const Value& eventValue, const Component& widget) {
    // The result of Run is dropped, so a handler that fails does not stop the ones after it.
    for (const UiCall& call : calls) call.Run(eventValue, widget);
}

}  // namespace engine
