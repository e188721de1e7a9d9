/*
 * Registers Button and carries out its click.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"

namespace engine {

KV_REGISTER_COMPONENT(Button);

void Button::Reflect(Reflector<Button>& r) {
    r.field("onClick", &Button::clickCalls);
}

std::string Button::Click() {
    // An empty string means nothing blocks the click; Click's own empty result likewise means it
    // ran.
    std::string blocker = ClickBlocker();
    if (!blocker.empty()) return blocker;
    Select();
    UiCall::RunAll(clickCalls, Value(), *this);
    onClick.Invoke();
    return {};
}

}  // namespace engine
