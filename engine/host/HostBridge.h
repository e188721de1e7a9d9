#pragma once
// The game's way to the host application: functions called by name without arguments (some
// answer a bool), and messages the host sends back to a scene object's method by name with a
// text argument, delivered between frames.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class RewardVideoService;

class HostBridge {
public:
    static void Call(std::string_view method);
    static bool CallBool(std::string_view method);
    // Every call so far, in order.
    static const std::vector<std::string>& Calls();

    // The host's side: a message to the active object named `objectName`.
    static void SendMessage(std::string objectName, std::string method, std::string arg = {});

    static RewardVideoService* RewardVideo();
};

}  // namespace engine
