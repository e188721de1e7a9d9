#pragma once
// The hidden cat's own conversation, asked before the talk menu opens: the long speech of the first
// meeting, the offer of the scrub collection, and the thanks and reward once every creature is found.
// In between, and afterwards, the ordinary talk menu opens.
#include "engine/core/Component.h"

namespace game {

class ChatLongSetting : public engine::Component {
    KV_COMPONENT(ChatLongSetting, engine::Component)
public:
    static constexpr int kReward = 10000;

    static void Reflect(engine::Reflector<ChatLongSetting>& r);

    // True when it handled the talk, so the talk menu does not open.
    bool Chat();
    // After the reward the cat sits down again: stand up first, then sit.
    void GenericAnimePCInvoke();
    void GenericAnimeSitInvoke();

private:
    void Reward();
    bool CanRestand() const;
};

}  // namespace game
