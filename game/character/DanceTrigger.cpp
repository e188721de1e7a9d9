/*
 * Turns NPCs that enter a volume into dancers and ties the background track to the first of them.
 * Entry takes the NPC away from its AI, starts the looping spot's motion on its controller and
 * records this trigger's id on the AI. The Started flag links both ends: the first dancer sets it
 * and schedules the track, and DanceEnd does nothing until it is set. Sound and world managers are
 * looked up at each use, and a missing one just skips its step.
 */
#include "game/character/DanceTrigger.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/character/rig/RigidbodyCharacterController.h"
#include "game/core/SoundManager.h"
#include "game/core/SystemManager.h"
#include "game/npc/CharacterAI.h"
#include "game/npc/IsRendered.h"

namespace game {

KV_REGISTER_COMPONENT(DanceTrigger);

void DanceTrigger::Reflect(engine::Reflector<DanceTrigger>& r) {
    r.field("Started", &DanceTrigger::Started)
        .field("BGMfilename", &DanceTrigger::BGMfilename)
        .field("motion", &DanceTrigger::motion)
        .field("CreditNotice", &DanceTrigger::CreditNotice)
        .field("Dancers", &DanceTrigger::Dancers)
        .method("BGMStart", &DanceTrigger::BGMStart)
        .method("BGMPause", &DanceTrigger::BGMPause)
        .method("BGMResume", &DanceTrigger::BGMResume)
        .method("DanceEnd", &DanceTrigger::DanceEnd);
}

void DanceTrigger::Awake() {
    instance = engine::Ref<DanceTrigger>(this);
}

// An NPC's body (not the player's, not a trigger) with a controller joins the dance.
void DanceTrigger::OnTriggerEnter(engine::Collider& other) {
    if (other.isTrigger) return;
    engine::GameObject& go = other.gameObject();
    if (go.CompareTag("Player")) return;
    auto* controller = go.GetComponent<PlayerRig::RigidbodyCharacterController>();
    CharacterAI* ai = go.GetComponent<CharacterAI>();
    // Taking an NPC in disables its AI further down, so a dancer whose collider enters again stops
    // here and is not counted twice.
    if (!controller || !ai || !ai->enabled()) return;
    ai->BackUpAI();
    ai->StopMove(true);
    // Running abilities are stopped before the dance motion is requested; the other way round,
    // this call could end the dance as well.
    controller->TryStopAllAbilities(false);
    ai->setEnabled(false);
    controller->TryStartGenericAnime(motion, motion, true, false, false);
    if (auto* animator = go.GetComponent<engine::Animator>()) animator->setEnabled(true);
    if (engine::Component* ik = go.GetComponent("CharacterIK")) ik->setEnabled(false);
    IsRendered* probe = ai->m_IsRendered.get();
    if (probe && !probe->_isRendered) ai->CharaView(true);
    ai->DanceTriggerID = static_cast<int>(instanceId());
    if (probe) probe->setEnabled(false);
    ++Dancers;
    // Later dancers leave here: the second raises Dancers from 1 to 2 but neither repeats the
    // notice nor restarts the track.
    if (Started) return;
    Started = true;
    if (SystemManager* world = SystemManager::Instance()) world->ShowEventNotice(CreditNotice);
    Invoke(&DanceTrigger::BGMStart, kTrackDelay);
}

void DanceTrigger::BGMStart() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayBgm(BGMfilename);
}

void DanceTrigger::BGMPause() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PauseBgm(BGMfilename);
}

void DanceTrigger::BGMResume() {
    if (SoundManager* sound = SoundManager::Instance()) sound->ResumeBgm(BGMfilename);
}

void DanceTrigger::DanceEnd() {
    // A second call, or one before anybody danced, changes nothing and leaves the spot in place.
    if (!Started) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->StopBgm();
    if (SystemManager* world = SystemManager::Instance()) {
        world->BattleCheckBGM();
        // The main track returns only when the current character's battle count is zero or less,
        // so it does not play over a fight.
        if (world->BattleCnt[static_cast<size_t>(world->m_CharaNum)] <= 0) world->Play_BGM_Main();
    }
    Started = false;
    if (auto* col = GetComponent<engine::Collider>()) col->setEnabled(false);
    gameObject().SetActive(false);
    engine::Engine::Get().Destroy(&gameObject());
}

}  // namespace game
