#pragma once
// Counts the heap allocations of a test program, to show that a steady frame or step makes none.
// Include it in exactly one source file of a test program (other sources read the count through
// AllocationCounter.h): it replaces every plain form of new and delete, so all of them pair malloc
// with free (the library's temporary buffers use the nothrow forms).
#include <cstdlib>
#include <new>

#include "AllocationCounter.h"

namespace kvtest {
inline void* CountedAlloc(std::size_t n) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
inline void* CountedAllocOrThrow(std::size_t n) {
    if (void* p = CountedAlloc(n)) return p;
    throw std::bad_alloc();
}
}  // namespace kvtest

// GCC takes an inlined pair of these for a mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t n) {
    return kvtest::CountedAllocOrThrow(n);
}
void* operator new[](std::size_t n) {
    return kvtest::CountedAllocOrThrow(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return kvtest::CountedAlloc(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return kvtest::CountedAlloc(n);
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
