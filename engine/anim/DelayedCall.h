#pragma once
// Runs a callback after some seconds of real time: it fires on time while the game is paused
// (time scale 0), unlike Invoke. The call belongs to a component and is dropped with it (and, like
// its routines, when the component's object is deactivated). Calls by method name on real time are
// Component::InvokeRealtime.
#include <functional>

#include "engine/core/Component.h"

namespace engine {

class DelayedCall {
public:
    static RoutineId Realtime(Component& owner, float seconds, std::function<void()> action);
    static void Cancel(Component& owner, RoutineId id) { owner.StopCoroutine(id); }
};

}  // namespace engine
