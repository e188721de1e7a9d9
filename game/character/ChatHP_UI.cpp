#include "game/character/ChatHP_UI.h"

namespace game {

KV_REGISTER_COMPONENT(ChatHP_UI);

void ChatHP_UI::Reflect(engine::Reflector<ChatHP_UI>& r) {
    r.field("NameText", &ChatHP_UI::NameText).field("ChatText", &ChatHP_UI::ChatText);
}

}  // namespace game
