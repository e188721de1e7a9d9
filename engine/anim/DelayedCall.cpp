/*
 * Wraps a delay and a callback in a routine that the owner component runs, so cancelling means
 * stopping that routine by its id.
 */
#include "engine/anim/DelayedCall.h"

#include <utility>

#include "engine/core/Routine.h"

namespace engine {

namespace {
Routine WaitThenRun(float seconds, std::function<void()> action) {
    co_await WaitForSecondsRealtime{seconds};
    // An empty function is skipped, since calling one would throw.
    if (action) action();
}
}  // namespace

RoutineId DelayedCall::Realtime(Component& owner, float seconds, std::function<void()> action) {
    return owner.StartCoroutine(WaitThenRun(seconds, std::move(action)));
}

}  // namespace engine
