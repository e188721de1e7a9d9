#pragma once
// The touch-control rig as the game reads it: named virtual buttons (went down this frame, went up
// this frame, held) and axes, each axis with its own scale (the look speed of "Mouse X" and
// "Mouse Y"). Touch buttons and joysticks feed it; the runner's press/release/hold/axis commands
// do too. Unknown names read as released and 0.
#include <string_view>

namespace engine {

class TouchInput {
public:
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    // The axis value times its scale.
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);

    static void SetButtonDown(std::string_view name);
    static void SetButtonUp(std::string_view name);
    static void SetAxis(std::string_view name, float value);
    static void SetAxisZero(std::string_view name) { SetAxis(name, 0); }
    static void SetAxisScale(std::string_view name, float scale);
    static float AxisScale(std::string_view name);

    // The rig's screen-resolution setting: sets the screen's size in pixels, through the screen
    // that the host module plugs in (the rig itself has no screen).
    static void SetScreenResolution(int width, int height, bool fullScreen);
    using ScreenResolutionSink = void (*)(int width, int height, bool fullScreen);
    // Inline so the host module can plug its screen in without linking this module.
    static inline ScreenResolutionSink screenResolutionSink = nullptr;
    // The screen's size in pixels, from the same screen (0 x 0 without one): where a pointer may be.
    using ScreenSizeSource = void (*)(int& width, int& height);
    static inline ScreenSizeSource screenSizeSource = nullptr;
};

}  // namespace engine
