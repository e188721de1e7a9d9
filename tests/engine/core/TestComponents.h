/*
 * Turns engine hook calls into data that tests can check. Recorder and Early append text to one
 * process-wide journal, while UpdateOnly counts in its own member. Nothing here empties the
 * journal, so a test that checks positions in it clears it first.
 */
#pragma once
// Small components that record what the engine calls, for the core tests.
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace coretest {

// One shared journal of hook calls, "<name>.<hook>".
std::vector<std::string>& Journal();

class Recorder : public engine::Component {
    KV_COMPONENT(Recorder, engine::Component)
public:
    static void Reflect(engine::Reflector<Recorder>& r);
    void Awake() override { note("Awake"); }
    void OnEnable() override { note("OnEnable"); }
    void Start() override { note("Start"); }
    void FixedUpdate() override { note("FixedUpdate"); }
    void Update() override { note("Update"); }
    void LateUpdate() override { note("LateUpdate"); }
    void OnDisable() override { note("OnDisable"); }
    void OnDestroy() override { note("OnDestroy"); }
    void Ping() { note("Ping"); }
    void PingInt(int v) { note("PingInt" + std::to_string(v)); }

    int speed = 1;
    float weight = 0.5f;
    std::string label;
    engine::Ref<engine::GameObject> target;
    engine::Ref<Recorder> peer;
    std::vector<int> numbers;

private:
    // The name is read at the time of the call; Awake on an object "A" gives "A.Awake".
    void note(const std::string& hook) { Journal().push_back(gameObject().name() + "." + hook); }
};

// Overrides Update only.
class UpdateOnly : public engine::Component {
    KV_COMPONENT(UpdateOnly, engine::Component)
public:
    static void Reflect(engine::Reflector<UpdateOnly>&) {}
    void Update() override { ++updates; }
    int updates = 0;
};

class Early : public engine::Component {
    KV_COMPONENT(Early, engine::Component)
public:
    static void Reflect(engine::Reflector<Early>& r) { r.order(-100); }
    // The different word keeps these entries apart from the Update of a Recorder on the same
    // object.
    void Update() override { Journal().push_back(gameObject().name() + ".EarlyUpdate"); }
};

}  // namespace coretest
