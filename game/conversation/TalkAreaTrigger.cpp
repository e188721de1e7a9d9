/*
 * Makes TCharacter the talk target of the played character while the player's solid collider is
 * inside the volume. Entering sets GiveChara, shows the talk button and starts the hold count;
 * leaving resets all three.
 */
#include "game/conversation/TalkAreaTrigger.h"

#include "engine/physics/Collider.h"
#include "game/character/CharacterStatus.h"
#include "game/core/SystemManager.h"

namespace game {

KV_REGISTER_COMPONENT(TalkAreaTrigger);

namespace {

void ShowTalkButton(SystemManager& world, bool on) {
    engine::GameObject* button = world.Touch_ButtonTalk.get();
    // Acts only on a real change of state; a scene without the button is left alone.
    if (button && button->activeSelf() != on) button->SetActive(on);
}

}  // namespace

void TalkAreaTrigger::Reflect(engine::Reflector<TalkAreaTrigger>& r) {
    r.field("TCharacter", &TalkAreaTrigger::TCharacter);
}

void TalkAreaTrigger::OnTriggerEnter(engine::Collider& other) {
    SystemManager* world = SystemManager::Instance();
    CharacterStatus* player = world ? world->m_CharacterStatus.get() : nullptr;
    if (!player || other.isTrigger || other.gameObject().tag() != "Player") return;
    // The target goes on the world's current player record, not on the collider's own object.
    player->GiveChara = TCharacter;
    ShowTalkButton(*world, true);
    world->TalkCnt = kHoldCount;
}

void TalkAreaTrigger::OnTriggerExit(engine::Collider& other) {
    SystemManager* world = SystemManager::Instance();
    CharacterStatus* player = world ? world->m_CharacterStatus.get() : nullptr;
    if (!player || other.isTrigger || other.gameObject().tag() != "Player") return;
    player->GiveChara = nullptr;
    ShowTalkButton(*world, false);
    world->TalkCnt = 0;
}

}  // namespace game
