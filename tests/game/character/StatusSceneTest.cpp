// Characters and items as a scene file authors them: the record's fields by name (enumerations by
// name), its components found at set-up, and an authored item given to a character.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/character/CharacterStatus.h"
#include "game/character/CharacterStatusRecord.h"
#include "game/character/ItemSub.h"
#include "game/character/rig/Health.h"
#include "game/npc/CharacterAI.h"

namespace character_test {
namespace {

// Loads a two-object scene from JSON text and checks what the components hold once the engine has
// run a frame. Names in the text become enumeration values, numbers become fields, and the status
// component finds its Health and CharacterAI neighbours on the same object. The test then changes
// the loaded record through its own methods, first a likability and then an item taken from the
// second object. The load and the frame have to come before the lookups, since the objects come
// from the scene.
constexpr const char* kScene = R"({"name": "StatusScene", "objects": [
  {"name": "Student5", "components": [
    {"type": "Rigidbody", "isKinematic": true},
    {"type": "Health", "m_MaxHealth": 100},
    {"type": "CharacterAI"},
    {"type": "CharacterStatus", "ID": 5, "Sex": 1, "Age": 17, "Stature": 158, "ClassRoom": 11,
     "JoinedClub": "Tennis", "isPersonality": "Akarui", "Revenge": true, "Money": 800,
     "Event_EatType": "Jou", "Likability": [0, 12, -4]}]},
  {"name": "Cola", "components": [
    {"type": "ItemSub", "Name": "Cola", "Amount": 1, "Recovery": 15, "itemType": "Drink", "value": 120}]}
]})";

TEST(StatusSceneTest, ASceneAuthorsTheRecordByNameAndTheRecordFindsItsComponents) {
    engine::Engine engine;
    // Drops messages logged while the engine was built, so the loop below judges the scene load
    // and its first frame.
    engine::Log::ClearRecent();
    ASSERT_NE(engine.scenes().LoadFromText(kScene, "StatusScene"), nullptr);
    engine.StepFrames(1);
    for (const auto& e : engine::Log::Recent()) EXPECT_NE(e.level, engine::LogLevel::Error) << e.text;

    engine::GameObject* go = engine::GameObject::Find("Student5");
    ASSERT_NE(go, nullptr);
    auto* status = go->GetComponent<game::CharacterStatus>();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->ID, 5);
    EXPECT_EQ(status->JoinedClub, game::CharacterStatus::Club::Tennis);
    EXPECT_EQ(status->isPersonality, game::CharacterStatus::Personality::Akarui);
    EXPECT_EQ(status->Event_EatType, game::SusiEatTrigger::Type::Jou);
    // An authored likability shorter than one entry per character is widened at set-up.
    ASSERT_EQ(status->Likability.size(), static_cast<size_t>(game::CharacterStatus::kMaxCharacter));
    // The authored list has three entries, 0, 12 and -4; widening keeps them at their indices, so
    // entry 1 is still 12.
    EXPECT_EQ(status->Likability[1], 12);
    EXPECT_EQ(status->m_Health.get(), go->GetComponent<game::PlayerRig::Health>());
    EXPECT_EQ(status->m_CharacterAI.get(), go->GetComponent<game::CharacterAI>());

    // AddLike adds to the stored value and does not replace it: 12 + 8 = 20.
    status->AddLike(1, 8);
    EXPECT_EQ(status->Likability[1], 20);

    engine::GameObject* cola = engine::GameObject::Find("Cola");
    ASSERT_NE(cola, nullptr);
    // Fatal on purpose: the next line calls front(), which needs a list that is not empty.
    ASSERT_TRUE(status->AddItem(cola->GetComponent<game::ItemSub>()));
    const game::ItemSub* held = status->items.front().get();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->itemType, game::ItemSub::Type::Drink);
    EXPECT_EQ(held->value, 120);
    EXPECT_TRUE(game::CharacterStatusRecord::From(*status).IsValid());
}

}  // namespace
}  // namespace character_test
