// Counts heap allocations of this test program, to show steady input reading makes none.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/TouchInput.h"

#include "support/CountingAllocator.h"

using kvtest::g_allocations;

namespace {

using engine::TouchInput;

// Drives one engine through 660 frames of button, axis and key input and demands that the last 600
// leave the shared allocation counter unchanged. The first 60 run the same lambda, so storage made
// on first use is paid for before counting.
TEST(InputAllocation, PressingAndReadingKnownControlsEveryFrameAllocatesNothing) {
    engine::Engine e;
    const char* buttons[] = {"Fire", "Jump", "Action", "Talk", "Setting"};
    float sink = 0;
    auto frame = [&](int n) {
        // Five names against an even/odd press repeat every ten frames: Fire goes down at n = 0
        // and up at n = 5, Jump up at n = 1 and down at n = 6.
        const char* b = buttons[n % 5];
        if (n % 2 == 0)
            TouchInput::SetButtonDown(b);
        else
            TouchInput::SetButtonUp(b);
        TouchInput::SetAxis("Mouse X", static_cast<float>(n % 7) * 0.1f);
        if (n % 30 == 0) engine::Input::PressKey(engine::KeyCode::Escape);
        if (n % 30 == 1) engine::Input::ReleaseKey(engine::KeyCode::Escape);
        e.Step(1.0f / 60.0f);
        for (const char* name : buttons) sink += TouchInput::GetButtonDown(name) + TouchInput::GetButton(name);
        sink += TouchInput::GetAxis("Mouse X") + TouchInput::GetAxis("Unknown") + engine::Input::GetAxis("Horizontal");
        sink += engine::Input::GetKeyDown(engine::KeyCode::Escape);
    };
    TouchInput::SetAxisScale("Mouse X", 0.14f);
    for (int n = 0; n < 60; ++n) frame(n);  // every name seen once
    long before = g_allocations.load();
    for (int n = 60; n < 660; ++n) frame(n);
    EXPECT_EQ(g_allocations.load() - before, 0);
    // A run in which the input never reached the reads would leave this at zero.
    EXPECT_GT(sink, 0);
}

}  // namespace
