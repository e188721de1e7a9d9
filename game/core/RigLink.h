#pragma once
// Reaches the character rig's components from the game module. The rig builds as its own module on
// top of the game, so game code must not link against the rig's symbols: it finds rig components
// through the engine's type registry by name, reads their plain fields through the rig's headers and
// calls their operations by reflected name.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Value.h"

namespace game {

class RigLink {
public:
    // The first component on `go` whose type is `typeName` or derives from it, as T (the caller names
    // the type T really is); null when the object, the type or the component is missing.
    template <typename T>
    static T* Find(const engine::GameObject* go, std::string_view typeName) {
        return static_cast<T*>(FindComponent(go, typeName));
    }
    // The same, searching the children too.
    template <typename T>
    static T* FindInChildren(const engine::GameObject* go, std::string_view typeName) {
        return static_cast<T*>(FindComponentInChildren(go, typeName));
    }

    static engine::Component* FindComponent(const engine::GameObject* go, std::string_view typeName);
    static engine::Component* FindComponentInChildren(const engine::GameObject* go, std::string_view typeName);
    // Calls a reflected method of the component by name; false when it has none of that name.
    static bool Call(engine::Component* component, std::string_view method, const engine::Value& arg = {});
};

}  // namespace game
