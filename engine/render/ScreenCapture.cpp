#include "engine/render/ScreenCapture.h"

#include "engine/core/Log.h"

namespace engine {

void ScreenCapture::CaptureScreenshot(std::string_view fileName, int superSize) {
    // No file is written, so the name never reaches the file system.
    LogInfo("screenshot '{}' (x{}) requested: nothing is drawn headless", fileName, superSize);
}

}  // namespace engine
