/*
 * Sells the goods handed to UpdateSentakusiCanvas through the choice panel on the same object.
 * That call stores the goods, builds their rows and opens the list; Update then watches
 * ChoiceSentakusi and isWaitingSentaku on SystemManager, passes a positive answer to Purchase and
 * closes the list once no answer is awaited. Purchase hands the good to Serve, whose result
 * decides whether money is taken. Goods are told apart largely by words in their object names, so
 * renaming a good's object can change what buying it does.
 */
#include "game/conversation/ShoppingSentakuManager.h"

#include <array>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/character/CharacterStatus.h"
#include "game/character/ItemSub.h"
#include "game/character/rig/Ability.h"
#include "game/character/rig/Inventory.h"
#include "game/conversation/ChatEvent.h"
#include "game/conversation/SentakusiCommandManager.h"
#include "game/conversation/ShoppingTrigger.h"
#include "game/conversation/SpeechLines.h"
#include "game/conversation/TalkPose.h"
#include "game/core/SaveGameManager.h"
#include "game/core/SoundManager.h"
#include "game/core/SystemManager.h"
#include "game/npc/CharacterAI.h"
#include "game/npc/DeskObjManager.h"

namespace game {

KV_REGISTER_COMPONENT(ShoppingSentakuManager);

namespace {

using Prop = DeskObjManager::Type;

bool Has(const std::string& text, std::string_view word) {
    return text.find(word) != std::string::npos;
}

// A weapon as the shop sees it: the word in a good's name, the word in the inventory's item types, and
// the save's record of whether the character carries it.
struct ShopWeapon {
    std::string_view goodWord;
    std::string_view typeWord;
    std::array<int, SaveGameManager::kWeaponBodies> SaveGameManager::*rounds;
    std::array<bool, SaveGameManager::kWeaponBodies> SaveGameManager::*carried;
};
// Words are matched with case, which is why "ShotGun" in a good and "Shotgun" in an item type are
// kept as separate words.
constexpr std::array<ShopWeapon, 5> kWeapons{{
    {"Rocket", "Rocket", &SaveGameManager::HasRocketLauncher, &SaveGameManager::EquipRocketLauncher},
    {"Pistol", "Pistol", &SaveGameManager::HasPistol, &SaveGameManager::EquipPistol},
    {"Assault", "Assault", &SaveGameManager::HasAssaultRifle, &SaveGameManager::EquipAssaultRifle},
    {"ShotGun", "Shotgun", &SaveGameManager::HasShotGun, &SaveGameManager::EquipShotGun},
    {"Sniper", "Sniper", &SaveGameManager::HasSniperRifle, &SaveGameManager::EquipSniperRifle},
}};

// The props a cafe good serves: the curry or else the Napolitan, then each of the others on its own.
struct Dish {
    std::string_view word;
    Prop prop;
};
// Each word found in the object name serves its prop, so a name holding both "Pizza" and "Cola"
// puts out two.
constexpr std::array<Dish, 12> kDishes{{{"Pizza", Prop::Pizza},
                                        {"Hamburg", Prop::Hamburg},
                                        {"ShortCake", Prop::ShortCake},
                                        {"CheeseCake", Prop::CheeseCake},
                                        {"Macaron", Prop::Macaron},
                                        {"Cola", Prop::ColaGlass},
                                        {"MeronSoda", Prop::MeronSodaGlass},
                                        {"OrangeJuice", Prop::OrangeJuiceGlass},
                                        {"Coffee", Prop::CoffeeCup},
                                        {"Cafelatte", Prop::CafelatteCup},
                                        {"Cappuccino", Prop::CaptinoCup},
                                        {"Tea", Prop::TeaCup}}};

constexpr std::array<std::pair<std::string_view, CharacterStatus::CharmType>, 3> kCharms{{
    {"RecoverUp", CharacterStatus::CharmType::RecoverUp},
    {"DamageDown", CharacterStatus::CharmType::DamageDown},
    {"LikabilityUp", CharacterStatus::CharmType::LikabilityUp},
}};

// The N-th entry of a per-character weapon array; the sixth "character" (none) carries nothing.
template <typename T>
T WeaponEntry(const std::array<T, SaveGameManager::kWeaponBodies>& list, int n, T none) {
    // A negative or too large n gives the caller's fallback instead of reading outside the array.
    return n >= 0 && static_cast<size_t>(n) < list.size() ? list[static_cast<size_t>(n)] : none;
}

// The seat the player's seat ability holds, found by its field name, or null when not seated.
engine::Transform* SeatOf(const engine::GameObject& player) {
    const PlayerRig::Ability* sit = TalkPose::FindAbility(player, "Sit");
    if (!sit || !sit->m_Active) return nullptr;
    // The seat is read through reflection, so this string must match the ability's registered
    // field name. If the field is not found, the result is null and cafe goods are refused as if
    // the player were standing.
    const engine::FieldInfo* field = sit->type().findField("m_SitObject");
    // The cast to RefBase below holds only for a field of the reference kind.
    if (!field || !field->type || field->type->kind != engine::TypeKind::Ref) return nullptr;
    const auto* ref = static_cast<const engine::RefBase*>(field->address(static_cast<const engine::Component*>(sit)));
    auto* seat = ref ? dynamic_cast<engine::Component*>(ref->resolve()) : nullptr;
    return seat ? &seat->transform() : nullptr;
}

}  // namespace

void ShoppingSentakuManager::Reflect(engine::Reflector<ShoppingSentakuManager>& r) {
    using S = ShoppingSentakuManager;
    r.field("itemsub", &S::itemsub).method("SentakuClose", &S::SentakuClose).order(100);
}

void ShoppingSentakuManager::Awake() {
    instance = engine::Ref<ShoppingSentakuManager>(this);
    gameObject().SetActive(false);
}

void ShoppingSentakuManager::OnDestroy() {
    // Another instance that has registered itself since then stays in place.
    if (instance.get() == this) instance = nullptr;
}

void ShoppingSentakuManager::BuildRows(std::vector<std::string>& rows) const {
    const SystemManager* world = SystemManager::Instance();
    const SaveGameManager* save = SaveGameManager::Instance();
    const int n = world ? world->GetPlayerNum() : SystemManager::kNoBody;
    rows.resize(itemsub.size());
    for (size_t i = 0; i < itemsub.size(); ++i) {
        std::string& row = rows[i];
        row.clear();
        const ItemSub* good = itemsub[i].get();
        if (!good) continue;
        const std::string& object = good->gameObject().name();
        bool unusable = false;
        // Just ammunition can be left blank, and without a save no weapon counts as carried. With
        // three goods, the second being Pistol ammunition and no pistol carried, row 2 stays empty
        // and its button hidden, while answer 3 still means the third good, index 2 in Purchase.
        if (Has(object, "Bullet"))
            for (const ShopWeapon& w : kWeapons)
                if (Has(object, w.goodWord) && !(save && WeaponEntry(save->*w.carried, n, false))) unusable = true;
        if (unusable) continue;
        row = SpeechLines::Key(good->Name);
        row += " ￥";
        row += std::to_string(good->value);
    }
}

void ShoppingSentakuManager::UpdateSentakusiCanvas(const std::vector<engine::Ref<ItemSub>>& goods) {
    SystemManager* world = SystemManager::Instance();
    if (!world) return;
    itemsub = goods;
    SaveGameManager* save = SaveGameManager::Instance();
    // This has to come before BuildRows, which reads the carried flags from the save.
    if (save) save->CheckHasWeapon(world->m_CharacterInventory.get(), world->GetPlayerNum());
    BuildRows(rows_);
    bool any = false;
    for (const std::string& row : rows_) any = any || !row.empty();
    // Leaves before the panel, the answer and the controls are touched, so a refusal has no list
    // to close.
    if (!any) return RefuseUnloadable();
    if (auto* panel = GetComponent<SentakusiCommandManager>()) panel->SetText({}, &rows_);
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
    // An old positive answer left here would be taken by the next Update as a pick from the new
    // list.
    world->ChoiceSentakusi = -1;
    world->isWaitingSentaku = true;
    ++world->SentakuOpenCount;
    world->SousaCanvasActive(false);
}

void ShoppingSentakuManager::RefuseUnloadable() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySe("buis");
    SystemManager* world = SystemManager::Instance();
    const ShoppingTrigger* counter = world ? world->m_ShoppingTrigger.get() : nullptr;
    engine::GameObject* clerk = counter ? counter->ShopCharacter.get() : nullptr;
    if (ChatEvent* speech = clerk ? clerk->GetComponent<ChatEvent>() : nullptr)
        speech->Chat(SpeechLines::Shop("装填できる武器を持ってないぞ。"), kRefusalDistance);
    // No list opens, so no later closing step follows; time is set running here, whether or not a
    // clerk was found to speak.
    engine::Time::setTimeScale(1);
}

void ShoppingSentakuManager::SentakuClose() {
    // Undoes the SousaCanvasActive(false) made when the list opened.
    if (SystemManager* world = SystemManager::Instance()) world->SousaCanvasActive(true);
}

void ShoppingSentakuManager::Update() {
    SystemManager* world = SystemManager::Instance();
    if (!world) return;
    // A refused pick answers 0 and leaves the closing to the next frame.
    if (world->ChoiceSentakusi > 0 && !Purchase(world->ChoiceSentakusi)) return;
    // Reached with no pick, with a refused one whose answer is now 0, or straight after a
    // purchase. The list stays open only while an answer is still awaited.
    if (world->isWaitingSentaku) return;
    gameObject().SetActive(false);
    SentakuClose();
}

bool ShoppingSentakuManager::Purchase(int n) {
    SystemManager* world = SystemManager::Instance();
    CharacterStatus* player = world->m_CharacterStatus.get();
    // Answers count from 1 and goods from 0. Update passes only positive answers, so the
    // subtraction cannot wrap, and an answer beyond the goods ends as a null good: nothing is
    // bought and the list may close.
    const auto index = static_cast<size_t>(n - 1);
    ItemSub* good = index < itemsub.size() ? itemsub[index].get() : nullptr;
    if (!good || !player) return true;
    engine::LogInfo("Shop itemsub[{}]={}", index, good->Name);
    // The money is checked before Serve because serving already changes the world. Having exactly
    // the price is enough: 500 buys a good of 500, 499 does not.
    if (player->Money < good->value) {
        SpeechLines::RefuseForMoney();
        return false;
    }
    // Payment waits for this result, since a missing seat or a failed AddItem must cost nothing.
    const Served served = Serve(*good, *player);
    if (served == Served::NoSeat) return RefuseNoSeat();
    if (served == Served::Nothing) return true;
    world->MessageAdd(SpeechLines::Key(good->Name) + "\n-￥" + std::to_string(good->value));
    // The amount is signed: a good of 300 is passed as -300, matching the "-￥300" in the message.
    world->MoneyAddPay(-good->value, true, &player->gameObject());
    Thank();
    return true;
}

bool ShoppingSentakuManager::RefuseNoSeat() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySe("buis");
    // With the answer at 0, the next Update skips Purchase instead of refusing the same pick and
    // sounding the buzzer again.
    if (SystemManager* world = SystemManager::Instance()) world->ChoiceSentakusi = 0;
    return false;
}

ShoppingSentakuManager::Served ShoppingSentakuManager::Serve(ItemSub& good, CharacterStatus& player) {
    const std::string& object = good.gameObject().name();
    // The order of the cases matters: the name words "Cafe_" and "Bullet" win over the item type,
    // and whatever matches no case goes to AddItem.
    if (Has(object, "Cafe_")) {
        engine::Transform* seat = SeatOf(player.gameObject());
        DeskObjManager* props = DeskObjManager::Instance();
        // Food is served at the seat: without one nothing is served and nothing is paid.
        if (!seat) return Served::NoSeat;
        if (props) {
            if (Has(object, "Curry")) {
                props->GetObj(seat, Prop::Curry, true, 0, nullptr);
            } else if (Has(object, "Napori")) {
                props->GetObj(seat, Prop::Napori, true, 0, nullptr);
            }
            for (const Dish& dish : kDishes)
                if (Has(object, dish.word)) props->GetObj(seat, dish.prop, true, 0, nullptr);
        }
        for (const auto& escort : player.DefenderChara) {
            engine::GameObject* body = escort.get();
            CharacterAI* ai = body ? body->GetComponent<CharacterAI>() : nullptr;
            // Escorts join in the order only while their AI is enabled; missing bodies and
            // switched-off AIs are passed over.
            if (ai && ai->enabled()) ai->isDefendCharaOrder = true;
        }
        return Served::Sold;
    }
    if (Has(object, "Bullet")) {
        LoadAmmunition(good);
        return Served::Sold;
    }
    if (good.itemType == ItemSub::Type::Charm) {
        StartCharms(object, player);
        return Served::Sold;
    }
    // A full item box says so itself; nothing is paid.
    return player.AddItem(&good) ? Served::Sold : Served::Nothing;
}

void ShoppingSentakuManager::StartCharms(const std::string& objectName, CharacterStatus& player) const {
    // A charm whose name matches none of them is sold all the same.
    for (const auto& [word, kind] : kCharms)
        if (Has(objectName, word)) player.TimeCharmStart(static_cast<int>(kind), kCharmSeconds);
}

void ShoppingSentakuManager::LoadAmmunition(const ItemSub& good) const {
    SystemManager* world = SystemManager::Instance();
    SaveGameManager* save = SaveGameManager::Instance();
    PlayerRig::Inventory* inventory = world->m_CharacterInventory.get();
    if (!save || !inventory) return;
    const int n = world->GetPlayerNum();
    std::vector<std::string> types;
    inventory->GetAvailableItems(types);
    for (const ShopWeapon& w : kWeapons) {
        // A negative rounds entry means the weapon is passed over, and the fallback of -1 does the
        // same for a character outside the array.
        if (!Has(good.Name, w.goodWord) || WeaponEntry(save->*w.rounds, n, -1) < 0) continue;
        for (const std::string& type : types) {
            if (!Has(type, w.typeWord)) continue;
            // Both counts are set together, so the one read with true is written back unchanged
            // and only the other grows. With counts of 12 and 40 and an Amount of 30, the call
            // sets 12 and 70.
            inventory->SetItemCount(type, inventory->GetItemCount(type, true),
                                    inventory->GetItemCount(type, false) + good.Amount);
        }
    }
    // The counts have just changed, so the save's weapon check runs again on the updated
    // inventory.
    save->CheckHasWeapon(inventory, n);
}

void ShoppingSentakuManager::Thank() const {
    const SystemManager* world = SystemManager::Instance();
    const ShoppingTrigger* counter = world->m_ShoppingTrigger.get();
    engine::GameObject* clerk = counter ? counter->ShopCharacter.get() : nullptr;
    // The counter's own clerk comes first; the world's current shop character speaks when there is
    // no counter or its clerk is gone.
    if (!clerk) clerk = world->m_ShopCharacter.get();
    ChatEvent* speech = clerk ? clerk->GetComponent<ChatEvent>() : nullptr;
    if (speech && !speech->str_Thankyou.empty()) speech->Chat(SpeechLines::Chat(speech->str_Thankyou), kThanksDistance);
}

}  // namespace game
