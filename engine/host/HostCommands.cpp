// Runner commands of the host and device.
#include <string>
#include <vector>

#include "engine/core/ScriptCommands.h"
#include "engine/host/Application.h"

namespace engine {

namespace {

std::string LowMemory(const std::vector<std::string>& args, std::string&) {
    if (!args.empty()) return "usage: lowmemory";
    Application::NotifyLowMemory();
    return {};
}

}  // namespace

KV_REGISTER_COMMAND("lowmemory", "lowmemory: the operating system's low-memory notice", LowMemory);

}  // namespace engine
