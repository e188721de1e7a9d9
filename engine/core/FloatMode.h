#pragma once

namespace engine {

// The float mode an engine's frames run in: a number too small to be normal (under about 1e-38) is
// read and written as zero, as game engines run their frames. On this hardware every operation on
// such a number costs about a hundred normal ones, and a value easing toward zero (a damped
// velocity, a fading weight, a solver's leftover impulse) can sit among them for good. Held for an
// engine's lifetime; the mode before it comes back when it goes, so code outside an engine keeps
// the plain rules.
class ScopedFlushDenormals {
public:
    ScopedFlushDenormals();
    ~ScopedFlushDenormals();
    ScopedFlushDenormals(const ScopedFlushDenormals&) = delete;
    ScopedFlushDenormals& operator=(const ScopedFlushDenormals&) = delete;

private:
    unsigned saved_ = 0;
};

}  // namespace engine
