/*
 * Walks the crowd list one mob per call of Check, which reschedules itself until the list is done.
 * The cursor i and the per-mob record mArea carry the state between calls: a mob is handled only
 * when its recorded place differs from the player's. Start must have sized mArea and set cmax
 * before a pass can do anything.
 */
#include "game/npc/MobPeopleManager.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/character/rig/Health.h"
#include "game/character/rig/RigidbodyCharacterController.h"
#include "game/conversation/ChatEvent.h"

namespace game {

KV_REGISTER_COMPONENT(MobPeopleManager);

void MobPeopleManager::Reflect(engine::Reflector<MobPeopleManager>& r) {
    r.field("Mobs", &MobPeopleManager::Mobs)
        .field("AI_Yuhodo", &MobPeopleManager::AI_Yuhodo)
        .field("AI_Jutaku", &MobPeopleManager::AI_Jutaku)
        .field("AI_Yuenchi", &MobPeopleManager::AI_Yuenchi)
        .field("i", &MobPeopleManager::i)
        .field("cmax", &MobPeopleManager::cmax)
        .field("CheckCount", &MobPeopleManager::CheckCount)
        .field("MovedCount", &MobPeopleManager::MovedCount)
        .method("Check", &MobPeopleManager::Check);
}

void MobPeopleManager::Awake() {
    instance = engine::Ref<MobPeopleManager>(this);
}

void MobPeopleManager::Start() {
    mArea.assign(Mobs.size(), PlaceID::None);
    cmax = static_cast<int32_t>(Mobs.size());
}

// A mob that is fighting, fleeing or dead must not be teleported. One without a Health component
// is not taken for dead.
bool MobPeopleManager::IsBusy(const engine::GameObject& mob) const {
    using Move = CharacterAI::MoveMode;
    if (const CharacterAI* ai = mob.GetComponent<CharacterAI>()) {
        const Move m = ai->isMoveMode;
        if (m == Move::Chase || m == Move::Attack || m == Move::Defend || m == Move::Runaway) return true;
    }
    const auto* health = mob.GetComponent<PlayerRig::Health>();
    return health && health->m_CurrentHealth <= 0;
}

CharacterAI* MobPeopleManager::TemplateFor(PlaceID place, size_t index) const {
    const std::vector<engine::Ref<CharacterAI>>* list = nullptr;
    switch (place) {
        case PlaceID::Yuhodo:
            list = &AI_Yuhodo;
            break;
        case PlaceID::Jutaku:
            list = &AI_Jutaku;
            break;
        case PlaceID::Yuenchi:
            list = &AI_Yuenchi;
            break;
        default:
            return nullptr;
    }
    if (index >= list->size()) {
        engine::LogError("MobPeopleManager: no template {} for place {}", index, static_cast<int>(place));
        return nullptr;
    }
    return (*list)[index].get();
}

// Takes over the template's position, rotation and behaviour settings; the greeting is copied only
// if both sides have a ChatEvent.
void MobPeopleManager::MoveOnto(engine::GameObject& mob, CharacterAI& tmpl) {
    const engine::Transform& at = tmpl.transform();
    mob.transform().SetPositionAndRotation(at.position(), at.rotation());
    if (auto* controller = mob.GetComponent<PlayerRig::RigidbodyCharacterController>())
        controller->SetPosition(at.position());
    if (CharacterAI* ai = mob.GetComponent<CharacterAI>()) ai->DeepCopy(tmpl);
    const ChatEvent* from = tmpl.GetComponent<ChatEvent>();
    if (ChatEvent* to = mob.GetComponent<ChatEvent>(); from && to) to->str_Aisatu = from->str_Aisatu;
    ++MovedCount;
}

void MobPeopleManager::Check() {
    ++CheckCount;
    // The end of a pass rewinds the cursor and does not reschedule. With 3 mobs, calls at i = 0, 1
    // and 2 handle them, and the fourth sets i to 0 and stops.
    if (i >= cmax || i < 0) {
        i = 0;
        return;
    }
    const auto index = static_cast<size_t>(i);
    const SystemManager* world = SystemManager::Instance();
    const PlaceID place = world ? world->m_CharaPlace : PlaceID::None;
    engine::GameObject* mob = index < Mobs.size() ? Mobs[index].get() : nullptr;
    // A busy mob is skipped with its mArea entry unchanged, so a later pass tries it again.
    if (index < mArea.size() && mArea[index] != place && mob && !IsBusy(*mob)) {
        if (CharacterAI* ai = mob->GetComponent<CharacterAI>()) ai->ResetAI();
        if (CharacterAI* tmpl = TemplateFor(place, index)) MoveOnto(*mob, *tmpl);
        // Recorded even when no template was found, so a mob is not reset again on each pass in
        // the same place, and is moved again when the player returns to an area with templates.
        mArea[index] = place;
    }
    ++i;
    Invoke(&MobPeopleManager::Check, kStepWait);
}

}  // namespace game
