#pragma once
// The overhead panel of a speech bubble: the speaker's name and the spoken line. The speech work
// completes it.
#include "engine/ui/Text.h"
#include "engine/core/Component.h"

namespace game {

class ChatHP_UI : public engine::Component {
    KV_COMPONENT(ChatHP_UI, engine::Component)
public:
    static void Reflect(engine::Reflector<ChatHP_UI>& r);
    engine::Ref<engine::Text> NameText;
    engine::Ref<engine::Text> ChatText;
};

}  // namespace game
