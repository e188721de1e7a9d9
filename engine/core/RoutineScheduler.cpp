/*
 * Starts, steps and stops coroutines on behalf of components. Start() runs a routine up to its
 * first wait at once, then stores it in entries_, or in pending_ while a pass is running.
 * ResumeFrame() goes through entries_, drops routines whose owner is gone and resumes those whose
 * wait is over, working from the innermost child outwards. During a pass a stopped or finished
 * routine is only marked dead; compact() frees its frames after the loop, and mergePending() then
 * takes in the new ones.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

// Returning from here sends the coroutine to its final suspend point, so done() turns true: the
// routine is removed as if it had ended, and a parent waiting for it goes on.
void Routine::promise_type::unhandled_exception() { LogError("a routine stopped on an exception"); }

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    wait = WaitKind::ScaledSeconds;
    // The end time is fixed when the wait begins: 0.5 seconds asked for at 10.0 ends on the first
    // frame pass whose scaled time is 10.5 or more.
    until = Time::time() + w.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    wait = WaitKind::RealSeconds;
    until = Time::unscaledTime() + w.seconds;
    return {};
}

namespace {

// Resumes a routine, then starts any child it waits for at once (its first step runs now, as a
// nested start does), resuming the parent again when such a child ends immediately.
void ResumeChain(Routine::Handle h) {
    h.promise().wait = WaitKind::None;
    h.resume();
    while (!h.done()) {
        auto& p = h.promise();
        // The routine now waits for something else, or for a child that has already taken its
        // first step; step() carries on from there in later passes.
        if (p.wait != WaitKind::Child || p.childStarted) return;
        p.childStarted = true;
        // An empty Routine was awaited. There is no frame to run, so the parent goes on at once.
        if (!p.child) {
            p.wait = WaitKind::None;
            h.resume();
            continue;
        }
        ResumeChain(p.child);
        // A child still waiting leaves the parent suspended. One that has ended is freed and the
        // parent resumed; the loop then handles the next child it may ask for, so several children
        // without waits finish within one call.
        if (!p.child.done()) return;
        p.child.destroy();
        p.child = {};
        p.wait = WaitKind::None;
        h.resume();
    }
}

// Tells whether a wait is over at this resume point. A fixed-step pass lets FixedStep waits
// through and holds back frame, time and condition waits; a frame pass does the reverse.
bool Ready(Routine::promise_type& p, double scaledNow, double realNow, bool fixedPoint) {
    switch (p.wait) {
        case WaitKind::None: return true;
        case WaitKind::NextFrame: return !fixedPoint;
        case WaitKind::FixedStep: return fixedPoint;
        case WaitKind::ScaledSeconds: return !fixedPoint && scaledNow >= p.until;
        case WaitKind::RealSeconds: return !fixedPoint && realNow >= p.until;
        case WaitKind::Condition:
            if (fixedPoint) return false;
            // An empty condition counts as met, since calling an empty std::function would throw.
            return !p.condition || p.condition() == p.conditionWanted;
        // A waiting parent is never resumed from here: step() goes down to the child and resumes
        // the parent when that ends.
        case WaitKind::Child: return false;
    }
    return false;
}

}  // namespace

RoutineScheduler::RoutineScheduler() {
    entries_.reserve(256);
    pending_.reserve(64);
}

RoutineScheduler::~RoutineScheduler() {
    for (auto* list : {&entries_, &pending_})
        for (auto& e : *list)
            if (e.handle) destroyChain(e.handle);
}

void RoutineScheduler::destroyChain(Routine::Handle h) {
    if (!h) return;
    // Children first, because their handle is stored in the frame that is destroyed next.
    if (h.promise().child) destroyChain(h.promise().child);
    h.destroy();
}

RoutineId RoutineScheduler::Start(Component& owner, Routine routine, std::string name) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    // The handle is already released from the Routine, so a refused start has to destroy the frame
    // itself.
    if (!owner.gameObject().activeInHierarchy()) {
        LogWarning("a routine cannot start on inactive object '{}'", owner.name());
        destroyChain(h);
        return {};
    }
    uint64_t id = nextId_++;
    ResumeChain(h);
    // Finished without waiting: the caller still gets a non-zero id, but no entry exists and
    // stopping that id does nothing.
    if (h.done()) {
        destroyChain(h);
        return RoutineId{id};
    }
    Entry e{id, owner.handle(), &owner.gameObject(), h, std::move(name), false};
    (running_ ? pending_ : entries_).push_back(std::move(e));
    return RoutineId{id};
}

void RoutineScheduler::Stop(RoutineId id) {
    for (auto* list : {&entries_, &pending_})
        for (auto& e : *list)
            if (e.id == id.value && !e.dead) {
                kill(e);
            }
}

void RoutineScheduler::Stop(const Component& owner, const std::string& name) {
    RefBase h = owner.handle();
    for (auto* list : {&entries_, &pending_})
        for (auto& e : *list)
            if (!e.dead && e.owner == h && e.name == name) {
                kill(e);
            }
}

void RoutineScheduler::StopAll(const Component& owner) {
    RefBase h = owner.handle();
    for (auto* list : {&entries_, &pending_})
        for (auto& e : *list)
            if (!e.dead && e.owner == h) {
                kill(e);
            }
}

void RoutineScheduler::StopAllOnObject(const GameObject& go) {
    for (auto* list : {&entries_, &pending_})
        for (auto& e : *list)
            if (!e.dead && e.object == &go) {
                kill(e);
            }
}

bool RoutineScheduler::step(Routine::Handle& h, double scaledNow, double realNow, bool fixedPoint) {
    auto& p = h.promise();
    // Goes down the chain, so that the wait tested is that of the innermost child; the waits above
    // it are all Child.
    if (p.wait == WaitKind::Child && p.child) {
        if (!step(p.child, scaledNow, realNow, fixedPoint)) {
            destroyChain(p.child);
            p.child = {};
            p.wait = WaitKind::None;
            // The parent goes on in the same step its child ended, as a nested routine does.
            ResumeChain(h);
        }
        return !h.done();
    }
    // True means still alive, not resumed: the wait goes on.
    if (!Ready(p, scaledNow, realNow, fixedPoint)) return true;
    ResumeChain(h);
    return !h.done();
}

// Runs the same pass as a frame. What makes it a fixed one is Time::inFixedTimeStep(), so it must
// be called while that is true.
void RoutineScheduler::ResumeFixed() { ResumeFrame(Time::time(), Time::unscaledTime()); }

// A routine may stop itself or others while one is running: the frames are freed after the pass.
void RoutineScheduler::kill(Entry& e) {
    // Outside a pass the frames are freed at once, but the dead entry stays in its list with an
    // empty handle until a later cleanup.
    e.dead = true;
    if (running_) return;
    destroyChain(e.handle);
    e.handle = {};
}

void RoutineScheduler::ResumeFrame(double scaledNow, double realNow) {
    bool fixedPoint = Time::inFixedTimeStep();
    running_ = true;
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.dead) continue;
        // The owner was destroyed, so its routine ends without another step.
        if (!e.owner.resolve()) {
            kill(e);
            continue;
        }
        Routine::Handle h = e.handle;
        bool alive = step(h, scaledNow, realNow, fixedPoint);
        Entry& again = entries_[i];  // the vector does not grow while running (new ones wait in pending_)
        // Only ever sets the mark: the routine may have been stopped during its own step while it
        // still had a wait ahead.
        if (!alive) again.dead = true;
    }
    running_ = false;
    // This order matters: compact() also frees the frames of pending entries stopped during the
    // pass, and mergePending() then drops those entries without looking at their handles.
    compact();
    mergePending();
}

size_t RoutineScheduler::running() const {
    size_t n = 0;
    for (const auto* list : {&entries_, &pending_})
        for (const auto& e : *list) n += e.dead ? 0 : 1;
    return n;
}

void RoutineScheduler::compact() {
    for (auto* list : {&entries_, &pending_})
        for (auto& e : *list)
            if (e.dead && e.handle) {
                destroyChain(e.handle);
                e.handle = {};
            }
    std::erase_if(entries_, [](const Entry& e) { return e.dead; });
}

void RoutineScheduler::mergePending() {
    for (auto& e : pending_)
        if (!e.dead) entries_.push_back(std::move(e));
    pending_.clear();
}

}  // namespace engine
