#include "engine/core/MethodForms.h"

namespace engine {

const MethodInfo* FindMethodForm(const ComponentType& type, std::string_view name, bool withArgument) {
    const MethodInfo* latest = type.findMethod(name);
    if (!latest || (latest->argType != nullptr) == withArgument) return latest;
    // The other form, if the name has one: the latest registration of it (a subclass's over the base's).
    const auto& methods = type.methods();
    for (auto it = methods.rbegin(); it != methods.rend(); ++it)
        if (it->name == name && (it->argType != nullptr) == withArgument) return &*it;
    return latest;
}

}  // namespace engine
