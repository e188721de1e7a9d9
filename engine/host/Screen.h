#pragma once
// The screen: its native size, the size the game renders at (set through the touch rig's
// resolution setting), full screen and orientation.
#include "engine/host/ScreenOrientation.h"

namespace engine {

class Screen {
public:
    static int width();
    static int height();
    // The display's own resolution, whatever the render size.
    static int nativeWidth();
    static int nativeHeight();
    static bool fullScreen();
    // Sizes below 1 pixel are refused with a warning.
    static void SetResolution(int width, int height, bool fullScreen);

    static ScreenOrientation orientation();
    static void setOrientation(ScreenOrientation o);
};

}  // namespace engine
