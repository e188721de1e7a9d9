// Runner commands of the save store.
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ScriptCommands.h"
#include "engine/core/Value.h"
#include "engine/store/SaveStore.h"

namespace engine {

namespace {

// Store keys are words of letters, digits and underscores ("_Chara0_Slot0FaceNum", "LockGlasses").
bool PlainWord(std::string_view key) {
    if (key.empty()) return false;
    for (const char c : key) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    }
    return true;
}

// Prints what the store holds under KEY as one line of JSON, null when nothing; writes nothing.
std::string Stored(const std::vector<std::string>& args, std::string& out) {
    if (args.size() != 1) return "usage: stored KEY";
    if (!PlainWord(args[0])) return "stored: the key \"" + args[0] + "\" is not a plain word (letters, digits, _)";
    SaveStore& store = SaveStore::Main();
    Value value;
    const StoreStatus status = store.LoadAny(args[0], value);
    if (status == StoreStatus::Missing) {
        out += "null";
        return {};
    }
    if (status != StoreStatus::Ok) return "stored: the value under \"" + args[0] + "\" cannot be read";
    out += value.toJson();
    return {};
}

}  // namespace

KV_REGISTER_COMMAND("stored", "stored KEY: the save store's value under KEY as JSON (null when absent)", Stored);

}  // namespace engine
