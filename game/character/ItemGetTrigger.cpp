/*
 * Gives a pickup to the character that touches it, by one of three routes chosen from itemType:
 * bag, money or item. Each route either completes and sets Got, or returns early and leaves the
 * pickup available for another touch. Money and items end in Taken, which hides the object, while
 * a bag stays visible because it is hung on the toucher.
 */
#include "game/character/ItemGetTrigger.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/character/CharacterStatus.h"
#include "game/character/ItemSub.h"
#include "game/conversation/SpeechLines.h"
#include "game/core/SoundManager.h"
#include "game/core/SystemManager.h"

namespace game {

KV_REGISTER_COMPONENT(ItemGetTrigger);

void ItemGetTrigger::Reflect(engine::Reflector<ItemGetTrigger>& r) {
    using T = ItemGetTrigger;
    r.field("ON", &T::ON)
        .field("itemType", &T::itemType)
        .field("amount", &T::amount)
        .field("TagPlayer", &T::TagPlayer)
        .field("TagCharacter1", &T::TagCharacter1)
        .field("TagEnemy", &T::TagEnemy)
        .field("Got", &T::Got)
        .field("Pickup", &T::Pickup);
}

void ItemGetTrigger::OnTriggerEnter(engine::Collider& other) {
    // A taken item travels with its holder (in the hand while eaten): it is never taken again.
    if (other.isTrigger || !enabled() || Got) return;
    // With TagPlayer off, any solid collider with a CharacterStatus on or above it can take the
    // pickup.
    if (TagPlayer && !other.CompareTag("Player")) return;
    CharacterStatus* toucher = other.GetComponentInParent<CharacterStatus>();
    if (!toucher) return;
    if (itemType == kSchoolBag) return TakeBag(*toucher);
    if (itemType == kMoney) return TakeMoney(*toucher);
    TakeItem(*toucher);
}

void ItemGetTrigger::TakeBag(CharacterStatus& toucher) {
    // One bag at a time: an occupied right shoulder leaves this one lying.
    if (toucher.EquipSubItemShoulderR != CharacterStatus::kPropNone) return;
    const std::string& name = gameObject().name();
    // The object's name decides the kind, and Blue wins when both words occur in it.
    const bool blue = name.find("Blue") != std::string::npos;
    const bool pink = !blue && name.find("Pink") != std::string::npos;
    if (!blue && !pink) {
        engine::LogWarning("ItemGetTrigger: school bag \"{}\" is named neither Blue nor Pink; it stays where it lies",
                           name);
        return;
    }
    if (engine::Rigidbody* body = GetComponent<engine::Rigidbody>()) {
        if (engine::BoxCollider* box = GetComponent<engine::BoxCollider>()) engine::Destroy(box);
        // Without its rigidbody the bag is no longer moved by physics and can follow the toucher
        // as a child.
        engine::Destroy(body);
    }
    // On the right shoulder; Put sets it down again.
    engine::Transform& bag = transform();
    bag.SetParent(&toucher.transform(), false);
    // The offset is in the toucher's local space, so the bag keeps its place on the shoulder as
    // the character turns.
    bag.setLocalPosition(engine::Vec3(0.2f, 1.3f, -0.15f));
    toucher.KabanObj = &gameObject();
    toucher.EquipSubItemShoulderR = blue ? CharacterStatus::kPropKabanBoy : CharacterStatus::kPropKabanGirl;
    if (SystemManager* world = SystemManager::Instance())
        if (engine::GameObject* button = world->Touch_ButtonPut.get(); button && !button->activeSelf())
            button->SetActive(true);
    Got = true;
    // Switching off the sphere stops the carried bag from causing further touches through it.
    if (engine::SphereCollider* sphere = GetComponent<engine::SphereCollider>()) sphere->setEnabled(false);
}

void ItemGetTrigger::TakeMoney(CharacterStatus& toucher) {
    if (SystemManager* world = SystemManager::Instance()) world->MoneyAddPay(amount, true, &toucher.gameObject());
    Taken();
}

void ItemGetTrigger::TakeItem(CharacterStatus& toucher) {
    ItemSub* item = GetComponent<ItemSub>();
    if (!item) {
        engine::LogError("ItemGetTrigger: pickup \"{}\" carries no item", gameObject().name());
        return;
    }
    // A zero or negative value means free, and Pickup overrides any price.
    const bool free = item->value <= 0 || Pickup;
    // Callers check what can be paid: a price beyond the toucher's money leaves the item lying.
    if (!free && toucher.Money < item->value) return;
    // The list refers to this object's own ItemSub, so the object is only hidden afterwards and
    // must not be destroyed while it is listed.
    toucher.items.emplace_back(item);
    SystemManager* world = SystemManager::Instance();
    if (free) {
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySe("itemg_pop1");
        if (world)
            world->MessageAdd(SpeechLines::Key("IGot1") + SpeechLines::Key(item->Name) + SpeechLines::Key("IGot2"));
    } else if (world) {
        // The price is booked as a negative amount, so a value of 300 is passed as -300.
        world->MoneyAddPay(-item->value, true, &toucher.gameObject());
    }
    Taken();
}

void ItemGetTrigger::Taken() {
    // Got outlasts the hiding, so showing the object again does not make it takeable.
    Got = true;
    gameObject().SetActive(false);
}

}  // namespace game
