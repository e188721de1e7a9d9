#pragma once
// Faults of calls by name: a method, field, event or routine name that does not exist, or an
// argument that does not convert to the parameter's type. Each is logged once per type and name
// (with the caller), and the call does nothing. In strict mode (the runner's --strict-names) the
// first one fails the run: the runner asks after every step.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class NameErrors {
public:
    // Logs the fault the first time this type and name fail; always returns false, so a caller can
    // `return NameErrors::Report(...)`.
    static bool Report(std::string_view caller, std::string_view type, std::string_view name, std::string_view problem);

    // A call to a part of the game that is not built yet (its name is known and the call is meant
    // to do nothing for now): a warning once per type and name, not a fault.
    static void NotThereYet(std::string_view caller, std::string_view type, std::string_view name);

    static void SetStrict(bool on);
    static bool Strict();
    // Faults reported since the start (or the last Reset), each type and name counted once.
    static size_t Count();
    // The first fault's log text (empty when there was none).
    static const std::string& First();
    // Forgets the reported faults (tests, and each run of the runner).
    static void Reset();
};

}  // namespace engine
