/*
 * Hands its own number to SuiroManager on each entry and leaves the order check there; without a
 * manager the entry is lost.
 */
#include "game/world/SuiroTukaTrigger.h"

#include "game/world/SuiroManager.h"

namespace game {

KV_REGISTER_COMPONENT(SuiroTukaTrigger);

void SuiroTukaTrigger::Reflect(engine::Reflector<SuiroTukaTrigger>& r) {
    r.field("num", &SuiroTukaTrigger::num);
}

void SuiroTukaTrigger::OnTriggerEnter(engine::Collider&) {
    if (SuiroManager* waterway = SuiroManager::Instance()) waterway->SuiroEnter(num);
}

}  // namespace game
