/*
 * Reads and changes the screen fields of HostSystem's device, and plugs itself into the touch rig
 * during static initialisation. Without a host system, sizes read as 0, full screen as false and
 * orientation as LandscapeLeft, and changes are ignored.
 */
#include "engine/host/Screen.h"

#include "engine/core/Engine.h"
#include "engine/host/HostSystem.h"
#include "engine/input/TouchInput.h"

namespace engine {

namespace {
HostSystem* System() {
    return Engine::Exists() ? Engine::Get().system<HostSystem>() : nullptr;
}

// The touch rig's resolution setting sets this screen.
[[maybe_unused]] const bool kPluggedIntoRig = (TouchInput::screenResolutionSink = &Screen::SetResolution, true);
// The comma expression assigns the callback and yields true; the constant exists only to run that
// assignment at start-up. The sizes are read when the rig calls, so it gets the current render
// size, or 0 by 0 without an engine.
[[maybe_unused]] const bool kSizeIntoRig = (TouchInput::screenSizeSource =
                                                [](int& width, int& height) {
                                                    width = Screen::width();
                                                    height = Screen::height();
                                                },
                                            true);

// The pointer to member selects the field, so the four size getters share one null check.
int DeviceInt(int HostSystem::Device::*field) {
    HostSystem* s = System();
    return s ? s->device().*field : 0;
}
}  // namespace

int Screen::width() {
    return DeviceInt(&HostSystem::Device::width);
}
int Screen::height() {
    return DeviceInt(&HostSystem::Device::height);
}
int Screen::nativeWidth() {
    return DeviceInt(&HostSystem::Device::nativeWidth);
}
int Screen::nativeHeight() {
    return DeviceInt(&HostSystem::Device::nativeHeight);
}

bool Screen::fullScreen() {
    HostSystem* s = System();
    return s && s->device().fullScreen;
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
    HostSystem* s = System();
    if (!s) return;
    // A refused size changes nothing, not even the full-screen flag: 0x720 keeps the former width,
    // height and mode.
    if (width < 1 || height < 1) {
        LogWarning("screen: resolution {}x{} refused", width, height);
        return;
    }
    // Only the render size changes; nativeWidth and nativeHeight keep the display's values.
    s->device().width = width;
    s->device().height = height;
    s->device().fullScreen = fullScreen;
    LogInfo("screen: resolution {}x{}{}", width, height, fullScreen ? " full screen" : "");
}

ScreenOrientation Screen::orientation() {
    HostSystem* s = System();
    return s ? s->device().orientation : ScreenOrientation::LandscapeLeft;
}

void Screen::setOrientation(ScreenOrientation o) {
    if (HostSystem* s = System()) s->device().orientation = o;
}

}  // namespace engine
