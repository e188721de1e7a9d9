/*
 * Reports failed calls by name once per type and name, using two sets of pairs already seen.
 * Faults go to one set, which also supplies the count, and the first fault's text is kept; calls
 * to parts not there yet go to the other and touch neither. The strict flag is only stored here
 * for callers to ask about.
 */
#include "engine/core/NameErrors.h"

#include <set>
#include <tuple>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

using Key = std::pair<std::string, std::string>;  // type, name
using KeyView = std::pair<std::string_view, std::string_view>;

// Compares stored keys with views, so a fault already reported costs no allocation.
struct KeyLess {
    using is_transparent = void;
    static KeyView View(const Key& k) { return {k.first, k.second}; }
    static KeyView View(const KeyView& k) { return k; }
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const {
        return View(a) < View(b);
    }
};

struct NameErrorState {
    std::set<Key, KeyLess> reported;
    std::set<Key, KeyLess> notThereYet;
    std::string first;
    bool strict = false;
};

NameErrorState& State() {
    static NameErrorState s;
    return s;
}

}  // namespace

// The caller and the problem are not part of the key, so a second caller hitting the same type and
// name stays silent. The fault is counted even while the log is off.
bool NameErrors::Report(std::string_view caller, std::string_view type, std::string_view name,
                        std::string_view problem) {
    NameErrorState& s = State();
    if (s.reported.find(KeyView{type, name}) != s.reported.end()) return false;
    s.reported.emplace(std::string(type), std::string(name));
    std::string text = fmt::format("{}: {} '{}': {}", caller, type, name, problem);
    if (s.first.empty()) s.first = text;
    // The text goes in as an argument, so braces in a name are not read as format fields.
    LogError("{}", text);
    return false;
}

void NameErrors::NotThereYet(std::string_view caller, std::string_view type, std::string_view name) {
    NameErrorState& s = State();
    if (s.notThereYet.find(KeyView{type, name}) != s.notThereYet.end()) return;
    s.notThereYet.emplace(std::string(type), std::string(name));
    LogWarning("{}: {} '{}' is not there yet; the call does nothing", caller, type, name);
}

void NameErrors::SetStrict(bool on) {
    State().strict = on;
}
bool NameErrors::Strict() {
    return State().strict;
}
size_t NameErrors::Count() {
    return State().reported.size();
}
const std::string& NameErrors::First() {
    return State().first;
}

// Leaves the strict flag as it was.
void NameErrors::Reset() {
    NameErrorState& s = State();
    s.reported.clear();
    s.notThereYet.clear();
    s.first.clear();
}

}  // namespace engine
