/*
 * Keeps the chosen index within the options: Awake, setValue and SetValueWithoutNotify all pass it
 * through clamped, and of these only setValue runs the handlers.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

KV_REGISTER_COMPONENT(Dropdown);

void Dropdown::Reflect(Reflector<Dropdown>& r) {
    r.field("options", &Dropdown::options)
        .field("value", &Dropdown::value_)
        .field("onValueChanged", &Dropdown::valueChangedCalls);
}

int Dropdown::clamped(int index) const {
    if (options.empty()) return 0;
    return std::clamp(index, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::Awake() {
    Selectable::Awake();
    SetValueWithoutNotify(value_);
}

void Dropdown::setValue(int index) {
    const int next = clamped(index);
    // Compared after clamping: with three options and value 2, setValue(9) also gives 2 and no
    // handler runs.
    if (next == value_) return;
    value_ = next;
    UiCall::RunAll(valueChangedCalls, Value(next), *this);
    onValueChanged.Invoke(next);
}

void Dropdown::SetValueWithoutNotify(int index) {
    value_ = clamped(index);
}

std::string Dropdown::Choose(int index) {
    std::string blocker = ClickBlocker();
    if (!blocker.empty()) return blocker;
    // Refused rather than clamped as in setValue. The sign is tested first because a negative
    // index cast to size_t becomes huge.
    if (index < 0 || static_cast<size_t>(index) >= options.size()) {
        return "it has no option " + std::to_string(index) + " (it has " + std::to_string(options.size()) + ")";
    }
    Select();
    setValue(index);
    return {};
}

}  // namespace engine
