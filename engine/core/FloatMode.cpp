#include "engine/core/FloatMode.h"

#if defined(__x86_64__) || defined(__SSE2__)
#include <xmmintrin.h>
#define KV_HAS_MXCSR 1
#endif

namespace engine {

namespace {
// Flush results to zero (bit 15) and take inputs as zero (bit 6).
constexpr unsigned kFlushBits = 0x8040u;
}  // namespace

ScopedFlushDenormals::ScopedFlushDenormals() {
#ifdef KV_HAS_MXCSR
    saved_ = _mm_getcsr();
    _mm_setcsr(saved_ | kFlushBits);
#endif
}

ScopedFlushDenormals::~ScopedFlushDenormals() {
#ifdef KV_HAS_MXCSR
    _mm_setcsr((_mm_getcsr() & ~kFlushBits) | (saved_ & kFlushBits));
#endif
}

}  // namespace engine
