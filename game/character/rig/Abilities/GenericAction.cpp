/*
 * Carries one action from request to clean-up. The request lies in actionType and DisableObject;
 * CanStartAbility turns the type into state names, and AbilityStarted applies healing, training,
 * props and sound at once. Move then waits for the stick or for the end of the animation, and
 * AbilityStopped disposes of the used object and wipes the request. Because of that wipe, type and
 * object have to be set again before each start. The upper body state name also selects the side
 * effects, so it is more than an animation label.
 */
#include "game/character/rig/Abilities/GenericAction.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/character/CharacterStatus.h"
#include "game/character/ItemSub.h"
#include "game/character/rig/Abilities/GenericAnime.h"
#include "game/character/rig/Abilities/SeatSteps.h"
#include "game/character/rig/Abilities/Sit.h"
#include "game/character/rig/Health.h"
#include "game/character/rig/RigidbodyCharacterController.h"
#include "game/conversation/ChatEvent.h"
#include "game/conversation/SpeechLines.h"
#include "game/core/SoundManager.h"
#include "game/npc/CharacterAI.h"

namespace game::PlayerRig::Abilities {

KV_REGISTER_COMPONENT(GenericAction);
// The names stand in the order of the enumerators and carry no values, so a new type has to go in
// at the same place in both lists.
KV_ENUM(game::PlayerRig::Abilities::GenericAction::Type, "None", "PC", "Eat", "Drink", "Write", "EatSushi", "Piano02",
        "Sleep", "Danberu", "ReadBook", "EatHand", "EatKnifeFork", "EatFork", "EatSpoon", "EatHasi", "DrinkCup",
        "Squat");

namespace {

constexpr const char* kTiredLine = "疲れた！！";
constexpr float kLineDistance = 10;
constexpr const char* kPianoLoop = "Piano_NekoFunjatta";

using T = GenericAction::Type;

// EatSushi and EatHasi are not in this list, so they do not restore health through Heal.
bool Heals(T t) {
    return t == T::Eat || t == T::Drink || t == T::EatHand || t == T::EatKnifeFork || t == T::EatFork ||
           t == T::EatSpoon || t == T::DrinkCup;
}

}  // namespace

void GenericAction::Reflect(engine::Reflector<GenericAction>& r) {
    using S = GenericAction;
    r.field("actionType", &S::actionType)
        .field("StopOnSitEnd", &S::StopOnSitEnd)
        .field("m_BaseStateName", &S::m_BaseStateName)
        .field("m_UpperBodyStateName", &S::m_UpperBodyStateName)
        .field("DisableObject", &S::DisableObject)
        .field("ObjectDeleteOnEnd", &S::ObjectDeleteOnEnd)
        .field("Sit", &S::Sit)
        .field("StopOnMove", &S::StopOnMove)
        .field("m_StopOnStateComplete", &S::m_StopOnStateComplete)
        .field("LifeArmCnt", &S::LifeArmCnt)
        .field("LifeLegCnt", &S::LifeLegCnt)
        .field("LifeInteliCnt", &S::LifeInteliCnt)
        .method("ResetTired", &S::ResetTired);
}

void GenericAction::AbilityAwake() {
    if (!m_CharacterStatus) m_CharacterStatus = GetComponent<CharacterStatus>();
}

void GenericAction::ResetTired() {
    // TrainStep only counts upward, so without this reset training would stay tiring and stop
    // yielding points.
    LifeArmCnt = LifeLegCnt = LifeInteliCnt = kFreshCount;
}

// The states of the kind of action; Write and EatHasi keep the names they were given.
bool GenericAction::ChooseStates() {
    // An empty base name leaves layer 0 without a state from this action, so only the upper body
    // is animated.
    auto set = [this](const char* base, const char* upper) {
        m_BaseStateName = base;
        m_UpperBodyStateName = upper;
    };
    switch (actionType) {
        case T::None:
            return false;
        case T::PC:
            set("", "pc01");
            break;
        case T::Eat:
        case T::EatHand:
        case T::EatFork:
        case T::EatSpoon:
            set("", "eat01");
            break;
        case T::Drink:
            set("", "drink 03");
            break;
        case T::EatSushi:
            set("", "Eat");
            break;
        case T::Piano02:
            set("", "piano02");
            break;
        case T::Sleep:
            set("bed_01", "bed_01");
            break;
        case T::Danberu:
            set("", "danbel");
            break;
        case T::ReadBook:
            set("", "ReadBook");
            break;
        case T::EatKnifeFork:
            set("", "eat02");
            break;
        case T::DrinkCup:
            set("", "drink 04");
            break;
        case T::Squat:
            set("squat_otoko", "squat_otoko");
            break;
        // AbilityStopped clears both names, so whoever requests these two types has to supply them
        // anew before each start.
        case T::Write:
        case T::EatHasi:
            break;
    }
    return true;
}

bool GenericAction::CanStartAbility() {
    if (!enabled()) return false;
    const GenericAnime* anime = GetComponent<GenericAnime>();
    if (anime && anime->m_Active) return false;
    // This check also writes the state names, which GetDestinationState and StartProps read later;
    // a start that skipped it would run with empty or outdated names.
    return ChooseStates();
}

// The amount comes from the ItemSub on the used object; without an object or that component
// nothing is healed.
void GenericAction::Heal() {
    const engine::GameObject* food = DisableObject.get();
    const ItemSub* item = food ? food->GetComponent<ItemSub>() : nullptr;
    if (!item) return;
    if (Health* health = GetComponent<Health>()) health->Heal(static_cast<float>(item->Recovery));
}

// The counter decides both price and yield. At 100 health and a fresh count of 5, three
// repetitions are free; the fourth enters with 8 and takes health to 80.
int GenericAction::TrainStep(int& counter) {
    Health* health = GetComponent<Health>();
    const float h = health ? health->m_CurrentHealth : 0;
    const float cost = h - kTrainingCost > 1 ? kTrainingCost : kTrainingCost + 1 - h;
    if (cost > 0 && counter >= kTiredCount) {
        if (health) health->SetHealthAmount(std::max(h - cost, 1.0f));
        if (ChatEvent* speech = GetComponent<ChatEvent>()) speech->Chat(SpeechLines::Chat(kTiredLine), kLineDistance);
    }
    ++counter;
    const float base = cost > 0 ? cost : 1;
    // The count has already been raised here. With a cost of 20, a count of 6 gives 14 / 8, cut to
    // 1 point; 12 still gives 1, and 13 gives 0. The max keeps a high count from taking points
    // away.
    return std::max(0, static_cast<int>(std::trunc((base - static_cast<float>(counter)) / 8)));
}

// Branches on the state name, not on actionType, so renaming a state in ChooseStates means
// changing it here as well, and for the piano in AbilityStopped too.
void GenericAction::StartProps() {
    CharacterStatus* status = m_CharacterStatus.get();
    if (m_UpperBodyStateName == "piano02") {
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySeLoop(kPianoLoop);
    } else if (m_UpperBodyStateName == "pc01") {
        if (CharacterAI* ai = GetComponent<CharacterAI>()) ai->PCTrophyCheck();
    } else if (m_UpperBodyStateName == "danbel") {
        if (CharacterAI* ai = GetComponent<CharacterAI>()) ai->DanberuStart(false);
        // TrainStep runs before the status is tested, so the repetition counts and may cost health
        // even when no points can be credited.
        if (const int gain = TrainStep(LifeArmCnt); gain >= 1 && status) status->AddArmStrength(gain, true);
    } else if (m_UpperBodyStateName == "squat_otoko") {
        if (const int gain = TrainStep(LifeLegCnt); gain >= 1 && status) status->AddLegStrength(gain, true);
    } else if (m_UpperBodyStateName == "ReadBook") {
        if (CharacterAI* ai = GetComponent<CharacterAI>()) ai->ReadBookStart(false);
        if (const int gain = TrainStep(LifeInteliCnt); gain >= 1 && status) status->AddIntelligence(gain, true);
    }
}

void GenericAction::AbilityStarted() {
    if (engine::Animator* a = animator()) a->setEnabled(true);
    RigidbodyCharacterController* c = controller();
    if (Sit) {
        Abilities::Sit* sit = GetComponent<Abilities::Sit>();
        // Sitting needs a seat already chosen in the Sit ability; without one the action plays
        // where the body stands. A seated action ends by the stick, not by the end of its
        // animation.
        if (sit && sit->m_SitObject && c) {
            StopOnMove = true;
            c->TryStartAbility(sit);
        }
    }
    if (c) c->StopMovement();
    // Cleared first because the branches below raise it for the kinds that use up their object; a
    // value set before the start does not survive.
    ObjectDeleteOnEnd = false;
    m_Steps = 0;
    // Healing comes at the start, so a meal broken off early still restores the full amount.
    if (Heals(actionType)) Heal();
    if (actionType == T::EatSpoon || actionType == T::EatFork || actionType == T::EatKnifeFork) {
        // The cutlery and the meal's hunger and mood; the animation is this action's own.
        if (CharacterAI* ai = GetComponent<CharacterAI>()) {
            if (actionType == T::EatSpoon) ai->EatSpoonStart(false);
            if (actionType == T::EatFork) ai->EatForkStart(false);
            if (actionType == T::EatKnifeFork) ai->EatKnifeForkStart(false);
        }
        StopOnMove = ObjectDeleteOnEnd = true;
    } else if (actionType == T::Drink || actionType == T::DrinkCup) {
        if (CharacterAI* ai = GetComponent<CharacterAI>())
            ai->Drink1Start(DeskObjManager::GetObjType(DisableObject.get()), false);
        StopOnMove = ObjectDeleteOnEnd = true;
    } else if (actionType == T::EatHand) {
        StopOnMove = ObjectDeleteOnEnd = true;
    }
    StartProps();
    engine::GameObject* used = DisableObject.get();
    if (!used) return;
    // An object that is kept is hidden right away. One that will be deleted stays visible during
    // the action and only loses its collider; AbilityStopped removes it.
    if (!ObjectDeleteOnEnd) {
        used->SetActive(false);
    } else if (auto* col = used->GetComponent<engine::Collider>()) {
        col->setEnabled(false);
    }
}

std::string_view GenericAction::GetDestinationState(int layer) const {
    if (layer == 0) return m_BaseStateName;
    if (layer == 1) return m_UpperBodyStateName;
    return {};
}

bool GenericAction::Move() {
    const RigidbodyCharacterController* c = controller();
    // The two ways to end exclude each other: with StopOnMove set, the animation may play through
    // any number of times without ending the action.
    if (StopOnMove) {
        if (c && SeatSteps::StickLeaves(*c, transform(), kStandInput)) StopAbility();
        return true;
    }
    engine::Animator* a = animator();
    // Watches the upper body when it has a state of its own, otherwise the base layer.
    const int layer = m_UpperBodyStateName.empty() ? 0 : 1;
    // The first 29 calls only count, so the finished time of whatever state played before cannot
    // end the action at once. The order of the conditions matters, as the count rises inside this
    // test.
    if (m_StopOnStateComplete && ++m_Steps >= kMinSteps && a &&
        a->GetCurrentAnimatorStateInfo(layer).normalizedTime > 1)
        StopAbility();
    return true;
}

void GenericAction::AbilityStopped() {
    engine::LogInfo("{} AbilityStopped() (Generic)", gameObject().name());
    const CharacterStatus* status = m_CharacterStatus.get();
    if (status && status->HasRenderProbe() && !status->IsBodyRendered())
        if (engine::Animator* a = animator()) a->setEnabled(false);
    // Has to come before the names are cleared below, or the piano loop would play on.
    if (m_UpperBodyStateName == "piano02")
        if (SoundManager* sound = SoundManager::Instance()) sound->StopSe();
    if (CharacterAI* ai = GetComponent<CharacterAI>()) ai->WillDestroyObjReset();
    if (engine::GameObject* used = DisableObject.get(); used && ObjectDeleteOnEnd) {
        used->SetActive(false);
        engine::Engine::Get().Destroy(used);
    }
    // Views handed out by GetDestinationState point into these strings and must not be used past
    // this point. With the type back at None, CanStartAbility refuses until a new action is set.
    m_BaseStateName.clear();
    m_UpperBodyStateName.clear();
    DisableObject = nullptr;
    actionType = T::None;
}

}  // namespace game::PlayerRig::Abilities
