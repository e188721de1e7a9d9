#pragma once
// A method name may be registered twice on a component type, once without an argument and once with
// one (a list's tab button and its numbered item button). A call by name that passes an argument
// reaches the form that takes one; a call without reaches the other. A name with one form answers with
// it either way, and the caller's argument check reports a mismatch.
#include <string_view>

#include "engine/core/ComponentType.h"

namespace engine {

const MethodInfo* FindMethodForm(const ComponentType& type, std::string_view name, bool withArgument);

}  // namespace engine
