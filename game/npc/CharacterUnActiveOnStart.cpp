/*
 * Deactivates its object on the first Update and records that in Started, so an object activated
 * again later is not hidden a second time.
 */
#include "game/npc/CharacterUnActiveOnStart.h"

#include "engine/core/GameObject.h"

namespace game {

KV_REGISTER_COMPONENT(CharacterUnActiveOnStart);

void CharacterUnActiveOnStart::Reflect(engine::Reflector<CharacterUnActiveOnStart>& r) {
    r.field("Started", &CharacterUnActiveOnStart::Started);
}

void CharacterUnActiveOnStart::Update() {
    if (Started) return;
    Started = true;
    gameObject().SetActive(false);
    setEnabled(false);
}

}  // namespace game
