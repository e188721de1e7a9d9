/*
 * Carries out a tap on a widget from script words, a path or an object. Command parses the words,
 * TapPath finds the object, and Tap picks the widget and calls its own click or choose method. An
 * empty string means success all the way up; any other is the reason for refusal.
 */
#include "engine/ui/UiTap.h"

#include "engine/core/Engine.h"
#include "engine/core/ParseNumber.h"
#include "engine/core/ScriptCommands.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Toggle.h"

namespace engine {

namespace {

std::string Refused(const GameObject& go, const std::string& why) {
    return "tap " + go.path() + ": " + why;
}

}  // namespace

std::string UiTap::Tap(GameObject& go, std::optional<int> index) {
    // The dropdown comes first because it alone needs an index; past this block an index is
    // refused.
    if (auto* dropdown = go.GetComponent<Dropdown>()) {
        if (!index) return Refused(go, "a dropdown needs an option index");
        const std::string why = dropdown->Choose(*index);
        return why.empty() ? why : Refused(go, why);
    }
    if (index) return Refused(go, "only a dropdown takes an option index");
    // The order decides when an object has several widgets: with both a Button and a Toggle, only
    // the button is clicked.
    if (auto* button = go.GetComponent<Button>()) {
        const std::string why = button->Click();
        return why.empty() ? why : Refused(go, why);
    }
    if (auto* toggle = go.GetComponent<Toggle>()) {
        const std::string why = toggle->Click();
        return why.empty() ? why : Refused(go, why);
    }
    return Refused(go, "no Button, Toggle or Dropdown here");
}

std::string UiTap::TapPath(std::string_view path, std::optional<int> index) {
    GameObject* go = Engine::Get().FindPath(path);
    if (!go) return "tap: no object at '" + std::string(path) + "'";
    return Tap(*go, index);
}

std::string UiTap::Command(const std::vector<std::string>& args, std::string& /*out*/) {
    if (args.empty() || args.size() > 2) return "usage: tap PATH [INDEX]";
    // Stays unset when no INDEX is given, so Tap can tell a missing index from option 0.
    std::optional<int> index;
    if (args.size() == 2) {
        const std::string& word = args[1];
        int parsed = 0;
        if (!ParseWhole(word, parsed)) {
            return "tap: option index '" + word + "' is not a whole number";
        }
        index = parsed;
    }
    return TapPath(args[0], index);
}

KV_REGISTER_COMMAND("tap", "tap PATH [INDEX]: click a button, flip a toggle or pick a dropdown option",
                    &UiTap::Command);

}  // namespace engine
