/*
 * Runs the scripted talk of a character whose object name contains "Bijuu", as a ladder of stages
 * tested from the top on each talk. Progress is kept in the FindBijuuMike and ScrubCollect
 * trophies and in the static flag TrophyManager::ScrubCollectRunning, not in this component. The
 * offer opens a choice list whose answer SentakuManager handles, and a yes there sets the flag.
 * Once enough creatures are collected, Reward pays the player and schedules two delayed steps that
 * restart the sitting pose.
 */
#include "game/conversation/ChatLongSetting.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/character/CharacterStatus.h"
#include "game/character/rig/Health.h"
#include "game/character/rig/RigidbodyCharacterController.h"
#include "game/conversation/ChatEvent.h"
#include "game/conversation/SpeechLines.h"
#include "game/conversation/TalkManager.h"
#include "game/conversation/TalkPose.h"
#include "game/core/Localize.h"
#include "game/core/SystemManager.h"
#include "game/npc/CharacterAI.h"
#include "game/ui/CanvasSerihuLongManager.h"
#include "game/ui/CanvasTrophyMessageManager.h"
#include "game/world/ScrubManager.h"
#include "game/world/TrophyManager.h"

namespace game {

KV_REGISTER_COMPONENT(ChatLongSetting);

namespace {

constexpr float kLineDistance = 5;

bool Cleared(Trophy::ID id) {
    const TrophyManager* missions = TrophyManager::Instance();
    return missions && missions->MissionCheck(id);
}

}  // namespace

void ChatLongSetting::Reflect(engine::Reflector<ChatLongSetting>& r) {
    using S = ChatLongSetting;
    r.method("GenericAnimePCInvoke", &S::GenericAnimePCInvoke)
        .method("GenericAnimeSitInvoke", &S::GenericAnimeSitInvoke);
}

bool ChatLongSetting::Chat() {
    if (gameObject().name().find("Bijuu") == std::string::npos) return false;
    SystemManager* world = SystemManager::Instance();
    TrophyManager* missions = TrophyManager::Instance();
    if (!world || !missions) return false;
    if (!Cleared(Trophy::ID::FindBijuuMike)) {
        const Localize* texts = Localize::Instance();
        if (CanvasSerihuLongManager* window = CanvasSerihuLongManager::Instance())
            window->Show(texts ? texts->FindName("Bijuu Mike") : "Bijuu Mike",
                         SpeechLines::Chat("You found me!I'm Bijuu Mike."));
        // The trophy is cleared even when there is no window to show the speech, so the next talk
        // moves on to the offer.
        missions->MissionClear(Trophy::ID::FindBijuuMike);
        return true;
    }
    const bool running = TrophyManager::ScrubCollectRunning;
    // Declining leaves the flag false, so the offer is made again on the next talk. Reward resets
    // the flag too; from then on the cleared ScrubCollect trophy is what holds the offer back.
    if (!Cleared(Trophy::ID::ScrubCollect) && !running) {
        if (CanvasTrophyMessageManager* message = CanvasTrophyMessageManager::Instance()) message->Hide();
        const std::vector<std::string> rows{SpeechLines::Key("OK")};
        world->ShowSentakusi(SpeechLines::Chat("I'm missing my scrub-chan"), rows, &gameObject(), nullptr,
                             SentakuManager::Sentaku::BijuuMikeScrubCollect);
        return true;
    }
    if (Cleared(Trophy::ID::ScrubCollect)) return false;
    const ScrubManager* scrub = ScrubManager::Instance();
    // While the collection is running but incomplete, say 4 of 5, false lets the ordinary talk
    // menu open.
    if (!scrub || scrub->CollectedScrub < scrub->MaxScrub) return false;
    Reward();
    return true;
}

// Uses the world manager without a null test because Chat has already made it; a new caller must
// do the same.
void ChatLongSetting::Reward() {
    SystemManager* world = SystemManager::Instance();
    ChatEvent* speech = GetComponent<ChatEvent>();
    if (speech) {
        // Replaces the waiting line that SentakuManager stored as the greeting when the collection
        // was accepted.
        speech->str_Aisatu = "Hi.";
        speech->Chat(SpeechLines::Chat("ありがとう。これはお礼だよ。"), kLineDistance);
    }
    CharacterStatus* player = world->m_CharacterStatus.get();
    if (TalkManager* menu = TalkManager::Instance()) menu->GiveAnime(player, GetComponent<CharacterStatus>());
    TrophyManager::ScrubCollectRunning = false;
    world->MoneyAddPay(kReward, true, world->m_Character.get());
    if (ScrubManager* scrub = ScrubManager::Instance()) {
        scrub->ClearCheck();
        scrub->ClearShowScrub();
    }
    world->SousaCanvasActive(true);
    Invoke(&ChatLongSetting::GenericAnimePCInvoke, 5);
}

bool ChatLongSetting::CanRestand() const {
    // A body without a Health component counts as alive.
    const auto* health = GetComponent<PlayerRig::Health>();
    return !TalkPose::AbilityActive(gameObject(), "GenericAnime") && (!health || health->m_CurrentHealth > 0);
}

void ChatLongSetting::GenericAnimePCInvoke() {
    if (!CanRestand() || !TalkPose::AbilityActive(gameObject(), "Sit")) return;
    engine::LogInfo("SitInvoke1");
    TalkPose::StopAbility(gameObject(), "Sit");
    Invoke(&ChatLongSetting::GenericAnimeSitInvoke, 0.1f);
}

void ChatLongSetting::GenericAnimeSitInvoke() {
    // Tested again because the character may have died or started GenericAnime in the 0.1 s since
    // Sit was stopped.
    if (!CanRestand()) return;
    engine::LogInfo("SitInvoke2");
    auto* controller = GetComponent<PlayerRig::RigidbodyCharacterController>();
    if (PlayerRig::Ability* sit = TalkPose::FindAbility(gameObject(), "Sit"); sit && controller)
        controller->TryStartAbility(sit);
    if (CharacterAI* ai = GetComponent<CharacterAI>()) ai->isActionMode = CharacterAI::ActionMode::PC01;
}

}  // namespace game
