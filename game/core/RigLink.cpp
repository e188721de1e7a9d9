/*
 * Finds components by the name of their type and calls their methods by name through reflection.
 * The child search is depth first, testing an object before its children. Call accepts null, so
 * the result of a failed find can be passed straight to it.
 */
#include "game/core/RigLink.h"

#include "engine/core/Transform.h"

namespace game {

engine::Component* RigLink::FindComponent(const engine::GameObject* go, std::string_view typeName) {
    if (!go) return nullptr;
    const engine::ComponentType* type = engine::ComponentType::Find(typeName);
    if (!type) return nullptr;
    return go->GetComponent(*type);
}

engine::Component* RigLink::FindComponentInChildren(const engine::GameObject* go, std::string_view typeName) {
    if (!go) return nullptr;
    if (engine::Component* c = FindComponent(go, typeName)) return c;
    for (engine::Transform* child : go->transform().children())
        if (engine::Component* c = FindComponentInChildren(&child->gameObject(), typeName)) return c;
    return nullptr;
}

bool RigLink::Call(engine::Component* component, std::string_view method, const engine::Value& arg) {
    if (!component) return false;
    const engine::MethodInfo* info = component->type().findMethod(method);
    // A method that returns a routine is refused just like an unknown name, so false does not tell
    // the two apart.
    if (!info || info->returnsRoutine) return false;
    info->call(component, info->fn, arg, nullptr);
    return true;
}

}  // namespace game
