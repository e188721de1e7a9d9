#pragma once
// A pick list: its options and the index of the one shown. The change handlers run when the index
// changes, from a player's pick or from code.
#include <string>
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiCall.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Dropdown : public Selectable {
    KV_COMPONENT(Dropdown, Selectable)
public:
    static void Reflect(Reflector<Dropdown>& r);

    int value() const { return value_; }
    // Clamped to the options (0 when there are none).
    void setValue(int index);
    void SetValueWithoutNotify(int index);
    // A player's pick of option `index`; returns why not when the dropdown is not clickable or the
    // index names no option.
    std::string Choose(int index);

    // Brings an authored index into the options.
    void Awake() override;

    std::vector<std::string> options;
    // Handlers bound in the scene file (its "onValueChanged" list); one without a fixed argument gets
    // the new index.
    std::vector<UiCall> valueChangedCalls;
    UiEvent<int> onValueChanged;

private:
    int clamped(int index) const;

    int value_ = 0;
};

}  // namespace engine
