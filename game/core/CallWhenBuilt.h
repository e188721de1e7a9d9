#pragma once
// A call by name to an operation another part of the game completes later (an NPC's dance turn, the
// camera reset, a medicine's effect): while the operation is missing the call says once that it is
// not there yet and does nothing; once it exists the call runs it.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Engine.h"
#include "engine/core/NameErrors.h"
#include "engine/core/Value.h"

namespace game {

inline void CallWhenBuilt(engine::Component* component, std::string_view method, const engine::Value& arg,
                          std::string_view caller) {
    if (!component || !engine::Engine::Exists()) return;
    if (!component->type().findMethod(method))
        return engine::NameErrors::NotThereYet(caller, component->type().name(), method);
    engine::Engine::Get().CallMethod(*component, method, arg, caller);
}

}  // namespace game
