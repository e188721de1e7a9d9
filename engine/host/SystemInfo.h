#pragma once
// Facts about the device.
#include <string>

namespace engine {

class SystemInfo {
public:
    static std::string deviceModel();
    // Total memory in MB (0 when the device does not say).
    static int systemMemorySize();
};

}  // namespace engine
