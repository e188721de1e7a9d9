// Opening and closing the item menu allocates nothing once it has been opened once: the rows' texts,
// the list of items shown and the panel's buttons are reused.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/character/ItemListManager.h"
#include "game/character/ItemSub.h"
#include "game/conversation/SentakusiCommandManager.h"
#include "support/CountingAllocator.h"
#include "tests/game/character/StatusFixture.h"

namespace character_test {
namespace {

class ItemMenuAllocationTest : public StatusFixture {};

TEST_F(ItemMenuAllocationTest, OpeningTheMenuAgainAllocatesNothing) {
    engine::GameObject* panelObj = engine_.CreateGameObject("CanvasCommand");
    auto* panel = panelObj->AddComponent<game::SentakusiCommandManager>();
    // The panel needs this layout: each row is a Button with a child that holds its Text. Four
    // rows are enough for the three items below.
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* row = engine_.CreateGameObject("Row" + std::to_string(i));
        row->transform().SetParent(&panelObj->transform(), false);
        panel->Sentakusi.emplace_back(row->AddComponent<engine::Button>());
        engine::GameObject* label = engine_.CreateGameObject("Text");
        label->transform().SetParent(&row->transform(), false);
        label->AddComponent<engine::Text>();
    }
    sm->m_CanvasCommand = engine::Ref<engine::GameObject>(panelObj);
    auto* menu = engine_.CreateGameObject("ItemList")->AddComponent<game::ItemListManager>();
    for (const char* name : {"Juice", "RiceBall", "Medicine"}) {
        engine::GameObject* go = engine_.CreateGameObject(name);
        auto* item = go->AddComponent<game::ItemSub>();
        item->Name = name;
        ASSERT_TRUE(player->AddItem(item));
    }
    Frames(1);
    // Choices count from 1, so 0 picks no item and the three items stay for the next round.
    // Clearing the waiting flag plays the panel's part. Update is called directly, because a whole
    // engine frame could add allocations of its own to the count.
    auto openAndClose = [&] {
        menu->ShowCharacterItem(static_cast<int>(game::ItemListManager::ItemAction::Equip));
        sm->ChoiceSentakusi = 0;
        sm->isWaitingSentaku = false;
        menu->Update();
    };
    // These rounds come before the count is read, so that the buffers which are kept and reused
    // have already grown.
    openAndClose();
    openAndClose();
    const long before = kvtest::g_allocations.load();
    for (int i = 0; i < 10; ++i) openAndClose();
    EXPECT_EQ(kvtest::g_allocations.load() - before, 0);
    // Shows that the rows really were filled, since a menu that did nothing would allocate nothing
    // too. RowText counts from 0, so 2 is the third item.
    EXPECT_EQ(panel->RowText(2), "Medicine");
}

}  // namespace
}  // namespace character_test
