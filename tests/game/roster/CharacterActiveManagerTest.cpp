// Characters switched on one per frame, and the switch turning itself off when the list is done.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/npc/CharacterActiveManager.h"

namespace {

// With the empty slot the list is person 0, empty, person 1, person 2, so person 1 comes on in
// frame 3 and person 2 in frame 4.
TEST(CharacterActiveManagerTest, SwitchesOneCharacterOnPerFrameThenItself) {
    engine::Engine engine;
    std::vector<engine::GameObject*> people;
    engine::GameObject* obj = engine.CreateGameObject("ActiveManager");
    // The object stays off while the list is filled, because the manager takes its count when it
    // becomes active and would otherwise find no one and disable itself.
    obj->SetActive(false);
    auto* manager = obj->AddComponent<game::CharacterActiveManager>();
    for (int i = 0; i < 3; ++i) {
        people.push_back(engine.CreateGameObject("Person" + std::to_string(i)));
        people.back()->SetActive(false);
        manager->ActiveCharacters.emplace_back(people.back());
    }
    manager->ActiveCharacters.insert(manager->ActiveCharacters.begin() + 1, engine::Ref<engine::GameObject>());
    obj->SetActive(true);
    // Max counts slots, not people: three characters and one empty reference give 4.
    EXPECT_EQ(manager->Max, 4);
    engine.StepFrames(1);
    EXPECT_TRUE(people[0]->activeSelf());
    EXPECT_FALSE(people[1]->activeSelf());
    engine.StepFrames(2);
    EXPECT_TRUE(people[1]->activeSelf()) << "an empty slot takes its frame";
    EXPECT_FALSE(people[2]->activeSelf());
    engine.StepFrames(1);
    EXPECT_TRUE(people[2]->activeSelf());
    EXPECT_FALSE(manager->enabled());
}

// No frame is stepped here: adding the component to an active object is enough for it to see the
// empty list and disable itself.
TEST(CharacterActiveManagerTest, AnEmptyListSwitchesItselfOff) {
    engine::Engine engine;
    auto* manager = engine.CreateGameObject("ActiveManager")->AddComponent<game::CharacterActiveManager>();
    EXPECT_FALSE(manager->enabled());
}

}  // namespace
