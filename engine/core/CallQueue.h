#pragma once
// Delayed calls of a component's method by name, serviced once per frame after the routines.
// Two clocks: scaled time (stops at time scale 0) and real time.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
struct MethodInfo;

class CallQueue {
public:
    CallQueue();
    // Returns false (reported once, see NameErrors) when the component has no such method or the
    // method takes an argument.
    bool Schedule(Component& target, std::string_view method, float delay, float repeatRate, bool realtime);
    void Cancel(const Component& target);
    void Cancel(const Component& target, std::string_view method);
    bool IsPending(const Component& target) const;
    bool IsPending(const Component& target, std::string_view method) const;
    // Runs the calls that are due on each clock.
    void RunDue(double scaledNow, double realNow);
    size_t pending() const { return scaled_.size() + real_.size(); }

private:
    struct Entry {
        double due;
        uint64_t seq;
        RefBase target;
        const MethodInfo* method;
        float repeat;
        bool cancelled;
    };
    static bool Later(const Entry& a, const Entry& b) { return a.due > b.due || (a.due == b.due && a.seq > b.seq); }
    void runHeap(std::vector<Entry>& heap, double now);
    void push(std::vector<Entry>& heap, Entry e);
    std::vector<Entry> scaled_;
    std::vector<Entry> real_;
    uint64_t seq_ = 0;
};

}  // namespace engine
