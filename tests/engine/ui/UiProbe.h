#pragma once
// A test component the widgets' handlers call by name.
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace uitest {

// Records the calls that reach it and its OnEnable hooks.
class UiProbe : public engine::Component {
    KV_COMPONENT(UiProbe, engine::Component)
public:
    static void Reflect(engine::Reflector<UiProbe>& r);
    void OnEnable() override { ++enables; }
    void Ping() { calls.push_back("Ping"); }
    void TakeInt(int v) { calls.push_back("TakeInt " + std::to_string(v)); }
    void TakeFloat(float v) { calls.push_back("TakeFloat " + std::to_string(v)); }
    void TakeString(std::string v) { calls.push_back("TakeString " + v); }
    // One name for opening a list and for choosing its item v.
    void Open() { calls.push_back("Open"); }
    void Open(int v) { calls.push_back("Open " + std::to_string(v)); }
    void TakeBool(bool v) { calls.push_back(std::string("TakeBool ") + (v ? "true" : "false")); }

    std::vector<std::string> calls;
    int enables = 0;
};

}  // namespace uitest
