#pragma once
// A handler bound to a widget in a scene file: a method of a component on a target object, called by
// name, with an optional fixed argument:
//   "onClick": [{"target": "Title/Manager", "component": "TitleManager", "method": "StartGame", "arg": 3}]
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/Value.h"

namespace engine {

struct UiCall {
    Ref<GameObject> target;
    std::string component;
    std::string method;
    // The fixed argument (an integer, number, bool or string, as the method takes). Null: a method that
    // takes an argument gets the event's own value (a toggle's state, a slider's value, a dropdown's
    // index, an input field's text).
    Value arg;

    // Runs the call; a missing target, component or method, or an argument the method cannot take,
    // is logged (naming the widget) and skipped.
    bool Run(const Value& eventValue, const Component& widget) const;
    // Runs every call of a list in order.
    static void RunAll(const std::vector<UiCall>& calls, const Value& eventValue, const Component& widget);
};

// Reflected by hand: "arg" holds a value of any kind, which plain record fields cannot.
template <>
const TypeInfo& TypeOf<UiCall>();

}  // namespace engine
