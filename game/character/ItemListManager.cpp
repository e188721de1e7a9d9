/*
 * Runs a modal list of one character's items. Opening copies the holder's items into rows, stops
 * time and raises the world's waiting flag; Update then polls the world's ChoiceSentakusi and
 * passes the answer to the handler of the pending action. That copy is what an answer is read
 * against, so row numbers keep their meaning whatever happens to the holder's own list meanwhile.
 * Closing follows the world's isWaitingSentaku flag, not the act itself. Posing an item in a hand
 * also works with no list open, since it needs only the item, a holder and the pose table.
 */
#include "game/character/ItemListManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/character/CharacterStatus.h"
#include "game/character/DanceTrigger.h"
#include "game/character/ItemHandPoses.h"
#include "game/character/rig/Health.h"
#include "game/character/rig/RigidbodyCharacterController.h"
#include "game/conversation/ChatEvent.h"
#include "game/conversation/SentakusiCommandManager.h"
#include "game/conversation/SpeechLines.h"
#include "game/core/CallWhenBuilt.h"
#include "game/core/SystemManager.h"
#include "game/npc/CharacterAI.h"
#include "game/ui/CanvasGameSettingManager.h"

namespace game {

KV_ENUM(game::ItemListManager::ItemAction, "Use", "Equip", "Give");
KV_REGISTER_COMPONENT(ItemListManager);

namespace {

using Type = ItemSub::Type;

// How full a receiver may be and still take food: above this hunger.
constexpr int kFullHunger = 7;
constexpr int kLikeCap = 51;
constexpr float kGiveTalkWait = 3;

// Medicine counts as food here, so a receiver who is not hungry refuses it as well.
bool IsFood(Type t) {
    return t == Type::Eat || t == Type::Drink || t == Type::Medicine;
}

bool IsPlaced(Type t) {
    return t == Type::LandMine || t == Type::RollingPlate || t == Type::DanceMyst;
}

void Say(CharacterStatus& who, const std::string& text) {
    if (ChatEvent* speech = who.GetComponent<ChatEvent>()) speech->Chat(text, ItemListManager::kSpeechDistance);
}

PlayerRig::RigidbodyCharacterController* ControllerOf(CharacterStatus& status) {
    if (auto* c = status.m_RigidbodyCC.get()) return c;
    return status.GetComponent<PlayerRig::RigidbodyCharacterController>();
}

// Turns a body about the vertical to face a point, at its own height.
void FaceToward(CharacterStatus& who, const engine::Vec3& target) {
    engine::Vec3 d = target - who.transform().position();
    d.y = 0;
    // With no horizontal distance there is no direction to face, so the body keeps its rotation.
    if (d.x == 0 && d.z == 0) return;
    const engine::Quat turn = engine::math::LookRotation(d);
    // A body with a controller is turned through it; the transform is written directly only when
    // there is none.
    if (auto* controller = ControllerOf(who)) {
        controller->SetRotation(turn);
    } else {
        who.transform().setRotation(turn);
    }
}

// A character without a hand transform holds things at its own root, so callers need no null
// check.
engine::Transform& RightHandOf(CharacterStatus& status) {
    if (engine::Transform* hand = status.HandRtrm.get()) return *hand;
    return status.transform();
}

void RemoveItem(CharacterStatus& holder, const ItemSub& item) {
    auto& items = holder.items;
    // Matches by address, not by name, so a second item of the same kind stays in the list. A save
    // is queued only when something was really removed.
    auto it = std::find_if(items.begin(), items.end(), [&](const engine::Ref<ItemSub>& r) { return r.get() == &item; });
    if (it == items.end()) return;
    items.erase(it);
    holder.QueueSave();
}

}  // namespace

void ItemListManager::Reflect(engine::Reflector<ItemListManager>& r) {
    using S = ItemListManager;
    r.field("m_CharacterStatus", &S::m_CharacterStatus)
        .field("itemsub", &S::itemsub)
        .field("itemAction", &S::itemAction)
        .method("ShowCharacterItem", &S::ShowCharacterItem)
        .method("SentakuClose", &S::SentakuClose)
        .method("UIControl", &S::UIControl)
        .method("itemsubResetAndVisible", &S::itemsubResetAndVisible)
        .order(100);  // after the world manager has closed the answered list in the same frame
}

void ItemListManager::Awake() {
    instance = engine::Ref<ItemListManager>(this);
}

void ItemListManager::OnDestroy() {
    // Clears the shared pointer only if it still names this object; a newer menu that has already
    // registered itself in Awake stays reachable.
    if (instance.get() == this) instance = nullptr;
}

// ---- Opening ----

void ItemListManager::ShowCharacterItem(int action) {
    // Checked before the cast, because itemAction later selects the handler. A refused number
    // leaves the previous character and action as they were.
    if (action < static_cast<int>(ItemAction::Use) || action > static_cast<int>(ItemAction::Give)) {
        engine::LogWarning("ItemListManager: {} is no menu action (0 use, 1 equip, 2 give); the menu stays shut",
                           action);
        return;
    }
    SystemManager* world = SystemManager::Instance();
    if (!world) return;
    m_CharacterStatus = world->m_CharacterStatus;
    itemAction = static_cast<ItemAction>(action);
    CharacterStatus* holder = m_CharacterStatus.get();
    // With nothing to list only a message appears. This returns before any control is switched
    // off, so there is nothing to give back afterwards.
    if (!holder || holder->items.empty()) {
        world->MessageAdd(SpeechLines::Key("NO ITEM"));
        return;
    }
    world->SetDragThreshold_ScrollView();
    UpdateSentakusiCanvas(holder->items);
}

void ItemListManager::UpdateSentakusiCanvas(const std::vector<engine::Ref<ItemSub>>& list) {
    SystemManager* world = SystemManager::Instance();
    if (!world) return;
    itemsub.assign(list.begin(), list.end());
    rows_.resize(itemsub.size());
    for (size_t i = 0; i < itemsub.size(); ++i) {
        const ItemSub* item = itemsub[i].get();
        // A null entry still gets a row, an empty one, so that row numbers and positions in
        // itemsub stay aligned. Act ignores such a row.
        rows_[i] = item ? SpeechLines::Key(item->Name) : std::string();
    }
    engine::GameObject* panelObj = world->m_CanvasCommand.get();
    SentakusiCommandManager* panel = panelObj ? panelObj->GetComponent<SentakusiCommandManager>() : nullptr;
    if (!panel) engine::LogError("ItemListManager: the choice panel has no SentakusiCommandManager");
    if (panel) panel->SetText(std::string(), &rows_);
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
    opened_ = true;
    acted_ = false;
    // Reset before waiting begins: Update acts on any answer above 0, so one left over from an
    // earlier list would otherwise pick a row at once.
    world->ChoiceSentakusi = -1;
    world->isWaitingSentaku = true;
    ++world->SentakuOpenCount;
    world->SousaCanvasActive(false);
    if (panelObj && !panelObj->activeSelf()) panelObj->SetActive(true);
    if (panel) panel->HideTitleCheck();
    engine::Time::setTimeScale(0);
}

// ---- Answer and closing ----

void ItemListManager::Update() {
    SystemManager* world = SystemManager::Instance();
    if (!world) return;
    // Acting comes before the closing check, so an answer that arrives in the same frame as the
    // panel's closing still counts. acted_ is set before the call because ChoiceSentakusi may keep
    // its value for several frames.
    if (opened_ && !acted_ && world->ChoiceSentakusi > 0) {
        acted_ = true;
        Act(world->ChoiceSentakusi);
    }
    if (!world->isWaitingSentaku) Close();
}

void ItemListManager::Close() {
    // Remembered before the flag is cleared, so the camera and controls are given back once per
    // opening, however often Close runs.
    const bool wasOpen = opened_;
    opened_ = false;
    if (gameObject().activeSelf()) gameObject().SetActive(false);
    // The menu's object starts shown so that it wakes; a menu never opened has nothing to give back.
    if (wasOpen) SentakuClose();
}

void ItemListManager::SentakuClose() {
    SystemManager* world = SystemManager::Instance();
    if (!world) return;
    CallWhenBuilt(world, "CameraReset", {}, "ItemListManager");
    world->SousaCanvasActive(true);
}

void ItemListManager::UIControl() {
    SystemManager* world = SystemManager::Instance();
    engine::GameObject* button = world ? world->Touch_ButtonItem.get() : nullptr;
    if (button && !button->activeSelf()) button->SetActive(true);
}

void ItemListManager::Act(int row) {
    CharacterStatus* holder = m_CharacterStatus.get();
    // Rows count from 1: answer 1 is itemsub[0]. A row of 0 would wrap to a huge index and fail
    // the bounds check below.
    const size_t index = static_cast<size_t>(row - 1);
    ItemSub* item = index < itemsub.size() ? itemsub[index].get() : nullptr;
    if (!holder || !item) return;
    switch (itemAction) {
        case ItemAction::Use:
            Use(*holder, *item);
            break;
        case ItemAction::Give:
            Give(*holder, *item);
            break;
        case ItemAction::Equip:
            break;  // the menu only closes
    }
}

// ---- Use ----

void ItemListManager::Use(CharacterStatus& holder, ItemSub& item) {
    const Type t = item.itemType;
    if (t == Type::Eat) EatOrDrink(holder, item, true);
    if (t == Type::Drink || t == Type::Medicine) EatOrDrink(holder, item, false);
    if (IsPlaced(t)) Place(holder, item);
    RemoveItem(holder, item);
}

void ItemListManager::EatOrDrink(CharacterStatus& holder, ItemSub& item, bool eat) {
    SystemManager* world = SystemManager::Instance();
    // Hidden while the character eats or drinks; the Invoke at the end has UIControl show it again
    // after kUiControlSeconds.
    if (engine::GameObject* button = world ? world->Touch_ButtonItem.get() : nullptr; button && button->activeSelf())
        button->SetActive(false);
    holder.PlayUpperBody(eat ? "eat_stand" : "drink_stand");
    engine::Transform& t = item.transform();
    // Parented before posing, because the poses are local to the hand. The item is switched on
    // only after that, so it does not show up at its old place first.
    t.SetParent(&RightHandOf(holder), false);
    GetItemHandPosition(&item, &holder);
    item.gameObject().SetActive(true);
    holder.DeleteItem = &item.gameObject();
    if (PlayerRig::Health* health = holder.GetComponent<PlayerRig::Health>())
        health->Heal(static_cast<float>(item.Recovery));
    Say(holder, SpeechLines::Chat(eat ? "Munch munch... Delicious!" : "Gulp gulp...Delicious!"));
    if (eat) {
        // Mood is worked out before hunger is lowered, since it depends on the hunger at the time
        // of eating. With value 100 and Hungry 50, mood gets (100 + 50) / 50 = 3 and hunger -5; at
        // a hunger of 45 the same division would give only 2. Drinks and medicine skip both.
        holder.AddMood((item.value + holder.Hungry) / 50);
        holder.AddHungry(-(item.value / 20));
    }
    holder.SetShapeSmile(20);
    Invoke(&ItemListManager::UIControl, kUiControlSeconds);
}

void ItemListManager::Place(CharacterStatus& holder, ItemSub& item) {
    // These changes go to the held item before it is cloned below, so the placed copy inherits the
    // enabled collider and the neutral rotation.
    if (item.itemType == Type::DanceMyst) {
        if (DanceTrigger* dance = DanceTrigger::Instance()) CallWhenBuilt(dance, "DanceEnd", {}, "ItemListManager");
        if (engine::Collider* collider = item.GetComponent<engine::Collider>()) collider->setEnabled(true);
        item.transform().setRotation(engine::Quat(1, 0, 0, 0));  // identity (w first)
    }
    if (auto* controller = ControllerOf(holder))
        controller->TryStartGenericAnime("Pickup Item.Pickup", "Pickup Item.Pickup", true, false, true);
    // The clone starts as the holder's child so that (0, 0, 1) means one unit along the holder's
    // own z axis. Detaching it with its world pose kept then leaves it standing there when the
    // holder walks on.
    engine::GameObject* placed = engine::Instantiate(item.gameObject(), &holder.gameObject());
    engine::Transform& t = placed->transform();
    t.setLocalPosition(engine::Vec3(0, 0, 1));
    t.SetParent(nullptr, true);
    placed->SetActive(true);
}

// ---- Give ----

void ItemListManager::Give(CharacterStatus& holder, ItemSub& item) {
    // The refusals come first and return before the giver's list or any liking is touched. Only an
    // accepted gift reaches the animations, the turning and the scores.
    engine::GameObject* receiverObj = holder.GiveChara.get();
    CharacterStatus* receiver = receiverObj ? receiverObj->GetComponent<CharacterStatus>() : nullptr;
    if (!receiver) return;
    const Type t = item.itemType;
    const bool unwanted = IsPlaced(t);
    // A hunger of 7 refuses food, 8 accepts it. Items that are not food skip this test.
    const bool full = IsFood(t) && receiver->Hungry <= kFullHunger;
    if (unwanted) Say(*receiver, SpeechLines::Chat("いらない。"));
    if (!unwanted && full)
        Say(*receiver, SpeechLines::Chat(receiver->Sex != 0 ? "おなかいっぱい！" : "ハラいっぱいだ！"));
    if (unwanted || full) {
        receiver->PlayUpperBody("talk_deney");
        CallWhenBuilt(receiver->m_CharacterAI.get(), "DanceRotateRestartInvoke", {}, "ItemListManager");
        return;
    }
    const bool playable = receiverObj->GetComponent(std::string_view("PlayerInput")) != nullptr;
    // Only a character without PlayerInput is limited this way: two or more items with food in the
    // first place count as full hands. For playable ones AddItem alone decides.
    const bool handsFull =
        !playable && receiver->items.size() >= 2 && receiver->items[0] && receiver->items[0]->itemType == Type::Eat;
    // A receiver without an ID keeps no record of a gift: refused before a copy is made.
    if (handsFull || receiver->ID == -1 || !receiver->AddItem(&item)) {
        Say(*receiver, SpeechLines::Key("Items are full."));
        return;
    }
    // Done only after AddItem has succeeded, so a refused gift stays with the giver.
    RemoveItem(holder, item);
    holder.GiveItem = &item;
    holder.PlayUpperBody("Give01");
    FaceToward(holder, receiverObj->transform().position());
    // Seated receivers keep their seat's facing; the seat work decides who sits.
    FaceToward(*receiver, holder.transform().position());
    CharacterAI* ai = receiver->m_CharacterAI ? receiver->m_CharacterAI.get() : receiver->GetComponent<CharacterAI>();
    if (ai) {
        ai->StopTalkWait = kGiveTalkWait;
        ai->EatFlag = true;
    }
    // Half the receiver's hunger raises the worth of food. With Hungry 40 and value 100, c is 20
    // and like is (20 + 100) / 50 = 2. Medicine earns a flat 1, though its mood gain below still
    // uses the formula.
    const int c = IsFood(t) && receiver->Hungry > 0 ? receiver->Hungry / 2 : 0;
    int like = t == Type::Medicine ? 1 : (c + item.value) / 50;
    // Large gains are flattened: 50 stays 50, 51 gives 51 / 50 + 50 = 51, and 120 gives only 52.
    if (like >= kLikeCap) like = like / 50 + 50;
    receiver->AddLike(holder.ID, like);
    holder.AddLike(receiver->ID, like);
    receiver->AddMood((c + item.value) / 50);
    // Read after AddLike, so this gift already counts towards the answer. A liking still below 1
    // brings the rebuff, yet the gift has been taken.
    const int liking = SpeechLines::Like(*receiver, holder.ID);
    Say(*receiver, liking < 1 ? SpeechLines::Chat("こんな物で ごまかされないぞ！") : SpeechLines::Key("Thank you!"));
    // An attacking character turns idle only if its liking for the giver is above 0 once the gift
    // is counted.
    if (ai && ai->isAttacker() && liking > 0) ai->ChangeMoveMode(CharacterAI::MoveMode::Idle);
}

// ---- Hand poses ----

void ItemListManager::GetItemHandPosition(ItemSub* item, CharacterStatus* cstatus) {
    CharacterStatus* holder = cstatus ? cstatus : m_CharacterStatus.get();
    if (!item || !holder) return;
    const int selected = CanvasGameSettingManager::CharaNum;
    const auto& cloths = CanvasGameSettingManager::CharaClothNum;
    // A selection of -1, or one past the end of the outfit list, is looked up as outfit 0. The
    // outfit comes from the selected playable character even when the holder is somebody else.
    const int outfit = selected >= 0 && static_cast<size_t>(selected) < cloths.size() ? cloths[selected] : 0;
    const ItemHandPoses::Pose* pose = ItemHandPoses::Find(*item, *holder, outfit);
    if (!pose) return;
    engine::Transform& t = item->transform();
    t.setLocalPosition(pose->position);
    t.setLocalEulerAngles(pose->rotation);
}

void ItemListManager::itemsubResetAndVisible(int choice) {
    // Unlike the rows in Act, choice counts from 0: choice 0 is the item of row 1.
    if (choice < 0 || static_cast<size_t>(choice) >= itemsub.size()) return;
    ItemSub* item = itemsub[static_cast<size_t>(choice)].get();
    if (!item) return;
    item->transform().setLocalPosition(ItemHandPoses::kReceivedPosition);
    item->transform().setLocalEulerAngles(ItemHandPoses::kReceivedRotation);
    item->gameObject().SetActive(true);
}

}  // namespace game
