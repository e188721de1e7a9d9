/*
 * Defines a coroutine type whose co_await stores what it waits for in the promise and then
 * suspends. Nothing here resumes a frame: the holder of the handle reads the wait kind and its
 * data to decide when to go on. A Routine owns its frame and destroys it, until release() passes
 * that duty to the caller.
 */
#pragma once
// Step-per-frame routines: C++ coroutines that wait for a frame, for seconds, for the fixed step or
// for a condition. A component starts them; they end with it.
//
//   engine::Routine Blink() {
//       co_await engine::WaitForSeconds{0.5f};
//       co_await engine::NextFrame{};
//   }
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

enum class WaitKind : uint8_t { None, NextFrame, FixedStep, ScaledSeconds, RealSeconds, Condition, Child };

struct NextFrame {};
struct WaitForFixedUpdate {};
struct WaitForSeconds {
    float seconds = 0;
};
struct WaitForSecondsRealtime {
    float seconds = 0;
};
struct WaitUntil {
    std::function<bool()> condition;
};
struct WaitWhile {
    std::function<bool()> condition;
};

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        // End time of a timed wait, on the scaled or the unscaled clock as the wait kind says.
        double until = 0;
        // The result that ends a Condition wait: true for WaitUntil, false for WaitWhile, so both
        // share one check.
        bool conditionWanted = true;
        std::function<bool()> condition;
        // Owned by this promise but not destroyed with it: the child's frame must be destroyed
        // before this one, while its handle can still be read.
        std::coroutine_handle<promise_type> child;
        bool childStarted = false;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        // Calling the routine function runs none of its body; the first step comes with the first
        // resume.
        std::suspend_always initial_suspend() noexcept { return {}; }
        // Keeps the frame after the body ends, so that done() can still be asked. The frame must
        // then be destroyed by hand.
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(NextFrame) {
            wait = WaitKind::NextFrame;
            return {};
        }
        std::suspend_always await_transform(std::nullptr_t) { return await_transform(NextFrame{}); }
        std::suspend_always await_transform(WaitForFixedUpdate) {
            wait = WaitKind::FixedStep;
            return {};
        }
        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForSecondsRealtime w);
        std::suspend_always await_transform(WaitUntil w) {
            wait = WaitKind::Condition;
            // Moved into the promise because the condition is called on later frames, after this
            // parameter is gone.
            condition = std::move(w.condition);
            conditionWanted = true;
            return {};
        }
        std::suspend_always await_transform(WaitWhile w) {
            wait = WaitKind::Condition;
            condition = std::move(w.condition);
            conditionWanted = false;
            return {};
        }
        // Waiting for another routine: it runs as this one's child, this one resumes after it ends.
        std::suspend_always await_transform(Routine&& r) {
            wait = WaitKind::Child;
            // Takes the frame out of the awaited Routine, whose destructor would otherwise destroy
            // it while the child is still in use.
            child = r.release();
            childStarted = false;
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            // The frame held so far is destroyed before the new one is taken over.
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    // Leaves this Routine empty, so its destructor does nothing; the caller must destroy the
    // frame.
    Handle release() { return std::exchange(handle_, {}); }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Names a running routine so it can be stopped; 0 is none.
struct RoutineId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const RoutineId&) const = default;
};

}  // namespace engine
