#pragma once
// A row button of a choice panel or of the talk menu: its click is bound in the scene to
// OnSentakuPress with the button's row number (from 1; 0 closes without a pick).
#include "engine/core/Component.h"

namespace game {

class ButtonSentakuSi : public engine::Component {
    KV_COMPONENT(ButtonSentakuSi, engine::Component)
public:
    static void Reflect(engine::Reflector<ButtonSentakuSi>& r);

    // Answers the waiting list with the row; the world manager closes it, the list's reader acts.
    void OnSentakuPress(int n);
};

}  // namespace game
