#pragma once
// A push button: a click runs the handlers bound in the scene, then those added from code.
#include <string>
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiCall.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable {
    KV_COMPONENT(Button, Selectable)
public:
    static void Reflect(Reflector<Button>& r);

    // A player's click: runs the handlers when the button is clickable; otherwise returns why not
    // and changes nothing.
    std::string Click();

    // Handlers bound in the scene file (its "onClick" list).
    std::vector<UiCall> clickCalls;
    UiEvent<> onClick;
};

}  // namespace engine
