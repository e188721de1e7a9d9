#pragma once
// Runs routines: each is resumed at the point of the frame its wait names.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;
class GameObject;

class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineId Start(Component& owner, Routine routine, std::string name = {});
    void Stop(RoutineId id);
    void Stop(const Component& owner, const std::string& name);
    void StopAll(const Component& owner);
    void StopAllOnObject(const GameObject& go);
    // The frame's two resume points.
    void ResumeFixed();
    void ResumeFrame(double scaledNow, double realNow);
    size_t running() const;

private:
    struct Entry {
        uint64_t id;
        RefBase owner;
        const GameObject* object;
        Routine::Handle handle;
        std::string name;
        bool dead = false;
    };
    // Resumes one routine and its chain of children; false when the whole routine has ended.
    bool step(Routine::Handle& h, double scaledNow, double realNow, bool fixedPoint);
    void destroyChain(Routine::Handle h);
    void kill(Entry& e);
    void mergePending();
    void compact();
    std::vector<Entry> entries_;
    std::vector<Entry> pending_;
    uint64_t nextId_ = 1;
    bool running_ = false;
};

}  // namespace engine
