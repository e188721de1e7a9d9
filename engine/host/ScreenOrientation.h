#pragma once
// How the screen is turned.
#include <cstdint>

namespace engine {

enum class ScreenOrientation : int32_t { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

}  // namespace engine
