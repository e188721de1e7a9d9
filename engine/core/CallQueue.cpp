/*
 * Runs component methods by name after a delay, from two heaps: one on scaled time, one on real
 * time. Schedule looks the method up at once, so a bad name fails there and not when the call is
 * due. Entries hold a handle to the target, and runHeap resolves it just before the call, so calls
 * to a destroyed component are dropped.
 */
#include "engine/core/CallQueue.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/MethodForms.h"
#include "engine/core/NameErrors.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

CallQueue::CallQueue() {
    scaled_.reserve(256);
    real_.reserve(64);
}

bool CallQueue::Schedule(Component& target, std::string_view method, float delay, float repeatRate, bool realtime) {
    const MethodInfo* m = FindMethodForm(target.type(), method, false);
    if (!m) return NameErrors::Report("Invoke", target.type().name(), method, "no such method");
    // runHeap calls with an empty Value, so a method that needs an argument is refused here.
    if (m->argType) {
        return NameErrors::Report("Invoke", target.type().name(), method,
                                  "it takes an argument, which a delayed call cannot pass");
    }
    if (delay < 0) delay = 0;
    double now = realtime ? Time::unscaledTime() : Time::time();
    push(realtime ? real_ : scaled_, Entry{now + delay, seq_++, target.handle(), m, repeatRate, false});
    return true;
}

void CallQueue::push(std::vector<Entry>& heap, Entry e) {
    heap.push_back(e);
    std::push_heap(heap.begin(), heap.end(), Later);
}

// Entries are only marked, since taking them out of the middle would break the heap order; runHeap
// discards them when they come due.
void CallQueue::Cancel(const Component& target) {
    RefBase h = target.handle();
    for (auto* heap : {&scaled_, &real_})
        for (auto& e : *heap)
            if (e.target == h) e.cancelled = true;
}

void CallQueue::Cancel(const Component& target, std::string_view method) {
    RefBase h = target.handle();
    for (auto* heap : {&scaled_, &real_})
        for (auto& e : *heap)
            if (e.target == h && e.method->name == method) e.cancelled = true;
}

bool CallQueue::IsPending(const Component& target) const {
    RefBase h = target.handle();
    for (const auto* heap : {&scaled_, &real_})
        for (const auto& e : *heap)
            if (e.target == h && !e.cancelled) return true;
    return false;
}

bool CallQueue::IsPending(const Component& target, std::string_view method) const {
    RefBase h = target.handle();
    for (const auto* heap : {&scaled_, &real_})
        for (const auto& e : *heap)
            if (e.target == h && !e.cancelled && e.method->name == method) return true;
    return false;
}

void CallQueue::RunDue(double scaledNow, double realNow) {
    runHeap(real_, realNow);
    runHeap(scaled_, scaledNow);
}

void CallQueue::runHeap(std::vector<Entry>& heap, double now) {
    // Calls scheduled while servicing with no delay wait for the next frame, so a zero-delay
    // repeating call cannot spin forever.
    uint64_t lastSeq = seq_;
    while (!heap.empty() && heap.front().due <= now && heap.front().seq < lastSeq) {
        std::pop_heap(heap.begin(), heap.end(), Later);
        // A copy, because the call may schedule more and make the vector reallocate.
        Entry e = heap.back();
        heap.pop_back();
        // Skipping before the re-queue is what ends a cancelled repeating call.
        if (e.cancelled) continue;
        Component* target = static_cast<Component*>(e.target.resolve());
        if (!target) continue;
        // The next time counts from e.due, not from now, so late frames cause no drift: due at 1.0
        // with a rate of 0.5 and run at 1.2, it is next due at 1.5. The fresh seq limits it to one
        // run per pass, so missed repeats catch up one frame at a time.
        if (e.repeat > 0) {
            // Re-queued before the call so the call itself can cancel it.
            push(heap, Entry{e.due + e.repeat, seq_++, e.target, e.method, e.repeat, false});
        }
        std::string error;
        if (!Engine::Get().CallMethod(*target, *e.method, Value(), error))
            NameErrors::Report("Invoke", target->type().name(), e.method->name, error);
    }
}

}  // namespace engine
