// NPCs eating and drinking what they carry, on their think tick, and their meals at a table with
// cutlery or a cup from the prop service.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/character/CharacterStatus.h"
#include "game/character/ItemHandPoses.h"
#include "game/character/ItemListManager.h"
#include "game/character/ItemSub.h"
#include "game/character/rig/Health.h"
#include "game/character/rig/RigidbodyCharacterController.h"
#include "game/conversation/ChatEvent.h"
#include "game/conversation/SpeechLines.h"
#include "game/core/SystemManager.h"
#include "game/npc/CharacterAI.h"

namespace game {

namespace {

using Prop = DeskObjManager::Type;

// This line and kDrinkLine go through SpeechLines::Chat before ChatEvent gets them, so the text
// here is what is handed to that lookup.
constexpr const char* kEatLine = "Munch munch... Delicious!";
constexpr const char* kDrinkLine = "Gulp gulp...Delicious!";
constexpr float kLineDistance = 4;
constexpr float kStandStillSeconds = 3;
constexpr float kDanceRestartDelay = 3.1F;
// Divides an item's value into the hunger that eating takes away: a value of 200 gives 200 / 20 =
// 10, passed on as AddHungry(-10).
constexpr int kYenPerHunger = 20;

// Selects the drinking animation in Drink1Start; a prop not listed here gets the other one.
bool IsCup(Prop t) {
    return t == Prop::CoffeeCup || t == Prop::CaptinoCup || t == Prop::CafelatteCup || t == Prop::TeaCup;
}

// The body the player controls right now.
bool IsControlledBody(const engine::GameObject& body) {
    // Compares addresses, so without a world manager, or while nobody is controlled, no body
    // matches.
    const SystemManager* world = SystemManager::Instance();
    return world && world->m_Character.get() == &body;
}

}  // namespace

void CharacterAI::Eat() {
    ConsumeFirstItem(false);
}

// The button is hidden before ConsumeFirstItem looks at the list, so it goes away even when
// nothing is carried.
void CharacterAI::Drink() {
    // Only the player's own body drinking hides the player's item button.
    if (IsControlledBody(gameObject())) {
        if (SystemManager* world = SystemManager::Instance())
            if (engine::GameObject* button = world->Touch_ButtonItem.get()) button->SetActive(false);
    }
    ConsumeFirstItem(true);
}

// Eating and drinking differ in the animation, the line, the drink's pose in the hand and hunger;
// an item whose object is gone is still consumed, only the hand step is skipped.
void CharacterAI::ConsumeFirstItem(bool drink) {
    CharacterStatus* status = m_CharacterStatus.get();
    // With nothing to consume the call ends before EatFlag is cleared, so the flag keeps its
    // value.
    if (!status || status->items.empty()) return;
    EatFlag = false;
    if (auto* cc = status->GetComponent<PlayerRig::RigidbodyCharacterController>())
        cc->TryStartGenericAnime("", drink ? "drink_stand" : "eat_stand", false, false, false);
    // The list entry can be null. The raw pointer is used only up to the erase near the end, which
    // takes the entry out of the list.
    ItemSub* item = status->items.front().get();
    if (item) {
        if (engine::Transform* hand = status->HandRtrm.get()) {
            item->transform().SetParent(hand, false);
            // Index 0 is this same item, because it is still at the front. The common pose goes on
            // first, so whatever GetItemHandPosition sets afterwards is not overwritten.
            if (drink) itemsubResetAndVisible(0);
            if (ItemListManager* menu = ItemListManager::Instance()) menu->GetItemHandPosition(item, status);
            item->gameObject().SetActive(true);
            // Keeps hold of the object in the hand, since the list entry that led to it is erased
            // below.
            status->DeleteItem = &item->gameObject();
        }
        // Falls back to the Health beside the status record when the cached reference is empty;
        // with neither, the item is used up without healing.
        PlayerRig::Health* health = m_Health ? m_Health.get() : status->GetComponent<PlayerRig::Health>();
        if (health) health->Heal(static_cast<float>(item->Recovery));
        if (!drink) status->AddHungry(-(item->value / kYenPerHunger));
    }
    if (ChatEvent* chat = m_chatEvent.get()) chat->Chat(SpeechLines::Chat(drink ? kDrinkLine : kEatLine), kLineDistance);
    status->SetShapeSmile(0);
    // Must stay after every use of the front entry: an earlier erase would make index 0 the next
    // item, and itemsubResetAndVisible would pose the wrong object. A null entry is removed here
    // too.
    status->items.erase(status->items.begin());
    StopTalkWait = kStandStillSeconds;
    // The restart waits 3.1 against the 3 put into StopTalkWait, so the dance resumes just after
    // the pause and not during it.
    if (isActionMode == ActionMode::DanceRotate) Invoke(&CharacterAI::DanceRotateRestart, kDanceRestartDelay);
}

void CharacterAI::itemsubResetAndVisible(int choice) {
    CharacterStatus* status = m_CharacterStatus.get();
    // Index 0 is refused as well when the list is empty.
    if (!status || choice < 0 || static_cast<size_t>(choice) >= status->items.size()) return;
    ItemSub* item = status->items[static_cast<size_t>(choice)].get();
    if (!item) return;
    item->transform().setLocalPosition(ItemHandPoses::kReceivedPosition);
    item->transform().setLocalEulerAngles(ItemHandPoses::kReceivedRotation);
    item->gameObject().SetActive(true);
}

// AnimeON governs the animation alone; the props appear and the stats change either way. The
// amounts are signed: a negative hunger sates, a positive mood cheers. Without a status record
// only the stats are skipped.
void CharacterAI::TableMeal(Prop right, Prop left, const char* upper, bool AnimeON, int hunger, int mood) {
    if (AnimeON) Play("", upper, false, false, false);
    if (left != Prop::None) MakeProp(left, LeftHand(), RecordSex());
    MakeProp(right, RightHand(), RecordSex());
    if (CharacterStatus* status = m_CharacterStatus.get()) {
        status->AddHungry(hunger);
        status->AddMood(mood);
    }
}

void CharacterAI::Drink1Start(DeskObjManager::Type ObjType, bool AnimeON) {
    // A TeaCup plays "drink 04", a prop that IsCup rejects plays "drink 03"; both take 10 off
    // hunger and add 5 mood.
    TableMeal(ObjType, Prop::None, IsCup(ObjType) ? "drink 04" : "drink 03", AnimeON, -10, 5);
}

void CharacterAI::EatForkStart(bool AnimeON) {
    TableMeal(Prop::Fork, Prop::None, "eat01", AnimeON, -20, 10);
}

void CharacterAI::EatSpoonStart(bool AnimeON) {
    TableMeal(Prop::Spoon, Prop::None, "eat01", AnimeON, -20, 10);
}

void CharacterAI::EatKnifeForkStart(bool AnimeON) {
    // The one meal that fills both hands, hence ForkLeft for the left hand and its own animation.
    TableMeal(Prop::Knife, Prop::ForkLeft, "eat02", AnimeON, -20, 10);
}

}  // namespace game
