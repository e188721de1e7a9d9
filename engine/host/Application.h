#pragma once
// The running application: platform and language, identifier and version, the target frame
// rate, the low-memory notice, opening web addresses (recorded only, never opened headless) and
// quitting (the runner stops once the frame ends).
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Object.h"

namespace engine {

class Application {
public:
    // "Android" unless the host settings say otherwise.
    static std::string platform();
    static std::string systemLanguage();
    static std::string identifier();
    static std::string version();

    static int targetFrameRate();
    static void setTargetFrameRate(int fps);

    static void OpenURL(std::string_view url);
    static void Quit();
    static bool isQuitRequested();

    // The handler runs while `owner` exists; returns an id for RemoveLowMemoryListener.
    static int AddLowMemoryListener(RefBase owner, std::function<void()> handler);
    static void RemoveLowMemoryListener(int id);
    // What the operating system does when memory runs short (the runner's `lowmemory`).
    static void NotifyLowMemory();
};

}  // namespace engine
