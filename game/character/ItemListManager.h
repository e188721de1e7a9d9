#pragma once
// The inventory menu: the player character's items as rows of the choice panel, opened by the item
// button to use an item and by the talk menu's Give command to give one to the character talked to.
// The chosen row acts once per opening; the menu switches itself off when the panel closes. It also
// poses food and drink in a holder's hand, for the player and for the NPCs that eat and drink.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/character/ItemSub.h"

namespace game {

class CharacterStatus;

class ItemListManager : public engine::Component {
    KV_COMPONENT(ItemListManager, engine::Component)
public:
    enum class ItemAction { Use = 0, Equip, Give };
    static constexpr float kUiControlSeconds = 2;
    static constexpr float kSpeechDistance = 4;

    static void Reflect(engine::Reflector<ItemListManager>& r);
    static ItemListManager* Instance() { return instance.get(); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Opens the list for Use (0), Equip (1) or Give (2); any other number is refused with a warning.
    void ShowCharacterItem(int action);
    // Fills the choice panel with one row per item and opens it: controls frozen, time stopped.
    void UpdateSentakusiCanvas(const std::vector<engine::Ref<ItemSub>>& list);
    // The camera and the controls back.
    void SentakuClose();
    // The item button shown again (after eating or drinking).
    void UIControl();
    // Poses a held item in the holder's right hand (null holder: the menu's character).
    void GetItemHandPosition(ItemSub* item, CharacterStatus* cstatus);
    // Entry `choice` of the menu's list posed as a received item and switched on.
    void itemsubResetAndVisible(int choice);

    engine::Ref<CharacterStatus> m_CharacterStatus;
    std::vector<engine::Ref<ItemSub>> itemsub;  // the rows shown, in order
    ItemAction itemAction = ItemAction::Use;

private:
    void Act(int row);
    void Use(CharacterStatus& holder, ItemSub& item);
    void EatOrDrink(CharacterStatus& holder, ItemSub& item, bool eat);
    void Place(CharacterStatus& holder, ItemSub& item);
    void Give(CharacterStatus& holder, ItemSub& item);
    void Close();

    // The panel is open for this menu and its row has not acted yet.
    bool opened_ = false;
    bool acted_ = false;
    std::vector<std::string> rows_;  // kept between openings, so an opening does not allocate

    static inline engine::Ref<ItemListManager> instance;
};

}  // namespace game
