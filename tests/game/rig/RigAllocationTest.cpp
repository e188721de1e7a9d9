// Steady movement steps of rigged characters make no heap allocation.
#include <atomic>
#include <cstdlib>
#include <new>

#include "game/rig/RigFixture.h"

namespace {
std::atomic<long> g_allocations{0};

void* CountedAlloc(std::size_t n) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
void* CountedAllocOrThrow(std::size_t n) {
    if (void* p = CountedAlloc(n)) return p;
    throw std::bad_alloc();
}
}  // namespace

// Every plain form of new and delete is replaced, so all of them pair malloc with free (the
// library's temporary buffers use the nothrow forms). GCC takes the inlined pair for a mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t n) {
    return CountedAllocOrThrow(n);
}
void* operator new[](std::size_t n) {
    return CountedAllocOrThrow(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return CountedAlloc(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return CountedAlloc(n);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace rigtest {
namespace {

TEST_F(RigTest, SteadyMovementStepsAllocateNothing) {
    std::vector<RigidbodyCharacterController*> bodies;
    for (int i = 0; i < 12; ++i) {
        RigidbodyCharacterController* c = Npc({i * 2.0f - 12, i % 3 == 2 ? 5.0f : 0.05f, 0});
        ASSERT_TRUE(c);
        bodies.push_back(c);
    }
    RigidbodyCharacterController* player = Player({0, 0.05f, -10});
    ASSERT_TRUE(player);
    Stick(0.5f, 1);
    auto step = [&] {
        for (size_t i = 0; i < bodies.size(); ++i)
            bodies[i]->Move(i % 3 == 0 ? 0.0f : 0.3f, i % 3 == 0 ? 0.0f : 1.0f, Quat(1, 0, 0, 0));
        engine_.Step(kStep);
    };
    for (int i = 0; i < 120; ++i) step();  // warm up: landings, material changes, first blends
    long before = g_allocations.load();
    for (int i = 0; i < 60; ++i) step();
    EXPECT_EQ(g_allocations.load() - before, 0);
}

}  // namespace
}  // namespace rigtest
