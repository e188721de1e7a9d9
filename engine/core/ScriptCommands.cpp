/*
 * Keeps script commands by name in a function-local static map, built on first use, so
 * registrations from static initialisers in other source files work in whichever order they run.
 */
#include "engine/core/ScriptCommands.h"

#include <algorithm>
#include <map>

namespace engine {
namespace {
struct Entry {
    std::string usage;
    ScriptCommand command;
};
std::map<std::string, Entry, std::less<>>& Commands() {
    static std::map<std::string, Entry, std::less<>> m;
    return m;
}
}  // namespace

bool RegisterScriptCommand(const char* name, const char* usage, ScriptCommand command) {
    Commands()[name] = Entry{usage, std::move(command)};
    return true;
}

// The pointer refers into the map, whose nodes stay put as further commands are added.
const ScriptCommand* FindScriptCommand(std::string_view name) {
    auto& m = Commands();
    auto it = m.find(name);
    return it == m.end() ? nullptr : &it->second.command;
}

std::vector<std::pair<std::string, std::string>> ScriptCommandUsages() {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& [name, e] : Commands()) out.emplace_back(name, e.usage);
    return out;
}

}  // namespace engine
