#pragma once
// Commands of the runner's scripts that platform modules add (for example `press NAME`).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Returns an empty string on success, else the error message; output lines go to `out`.
using ScriptCommand = std::function<std::string(const std::vector<std::string>& args, std::string& out)>;

bool RegisterScriptCommand(const char* name, const char* usage, ScriptCommand command);
const ScriptCommand* FindScriptCommand(std::string_view name);
std::vector<std::pair<std::string, std::string>> ScriptCommandUsages();

#define KV_CMD_CAT2(a, b) a##b
#define KV_CMD_CAT(a, b) KV_CMD_CAT2(a, b)
#define KV_REGISTER_COMMAND(name, usage, fn) \
    [[maybe_unused]] static const bool KV_CMD_CAT(kv_command_registered_, __LINE__) = \
        ::engine::RegisterScriptCommand(name, usage, fn)

}  // namespace engine
