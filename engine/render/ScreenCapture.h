#pragma once
// Screenshots: nothing is drawn headless, so a request is only logged.
#include <string_view>

namespace engine {

class ScreenCapture {
public:
    static void CaptureScreenshot(std::string_view fileName, int superSize = 1);
};

}  // namespace engine
