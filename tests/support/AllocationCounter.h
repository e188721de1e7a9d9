#pragma once
// The heap allocations counted by the test program's counting allocator (CountingAllocator.h, included
// by one source file of the program); any other source reads the count through this header.
#include <atomic>

namespace kvtest {
inline std::atomic<long> g_allocations{0};
}  // namespace kvtest
