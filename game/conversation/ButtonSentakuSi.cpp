/*
 * Writes the pressed row number into the world manager's ChoiceSentakusi; without a world manager
 * the press does nothing.
 */
#include "game/conversation/ButtonSentakuSi.h"

#include "game/core/SystemManager.h"

namespace game {

KV_REGISTER_COMPONENT(ButtonSentakuSi);

void ButtonSentakuSi::Reflect(engine::Reflector<ButtonSentakuSi>& r) {
    r.method("OnSentakuPress", &ButtonSentakuSi::OnSentakuPress);
}

void ButtonSentakuSi::OnSentakuPress(int n) {
    if (SystemManager* world = SystemManager::Instance()) world->ChoiceSentakusi = n;
}

}  // namespace game
