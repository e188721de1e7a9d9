// Counts heap allocations of this test program, to show a steady frame makes none.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "TestComponents.h"

#include "support/CountingAllocator.h"

using kvtest::g_allocations;

using namespace engine;

namespace {

class Busy : public Component {
    KV_COMPONENT(Busy, Component)
public:
    // InvokeRepeating below finds Tick by name, so it has to be listed here.
    static void Reflect(Reflector<Busy>& r) { r.method("Tick", &Busy::Tick); }
    void Update() override { ++n; }
    void FixedUpdate() override { ++n; }
    void Tick() { ++n; }
    Routine Loop() {
        for (;;) {
            co_await NextFrame{};
            ++n;
        }
    }
    Routine Sleeper() {
        for (;;) co_await WaitForSeconds{0.05f};
    }
    long n = 0;
};
KV_REGISTER_COMPONENT(Busy);

}  // namespace

TEST(Allocation, ASteadyFrameWithUpdatesRoutinesAndRepeatingCallsAllocatesNothing) {
    Engine e;
    std::vector<Busy*> all;
    for (int i = 0; i < 200; ++i) {
        auto* b = e.CreateGameObject("B" + std::to_string(i))->AddComponent<Busy>();
        // Odd objects resume every frame and even ones wait on a timer, so both kinds of wait are
        // measured.
        b->StartCoroutine(i % 2 ? b->Loop() : b->Sleeper());
        // First calls are spread from 0 to 1.99 s. The warm up lasts only 0.5 s, so many of them
        // fall within the measured frames.
        b->InvokeRepeating("Tick", 0.01f * i, 0.1f);
        all.push_back(b);
    }
    e.StepFrames(30, 1.0f / 60);  // warm up: queues reach their sizes
    long before = g_allocations.load();
    e.StepFrames(120, 1.0f / 60);
    EXPECT_EQ(g_allocations.load() - before, 0);
    // Guards against a zero that means nothing ran: Update alone adds 150 over the 150 frames.
    EXPECT_GT(all[0]->n, 100);
}
