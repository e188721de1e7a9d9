// A fixed liking set when the character is created: stored as authored, outside names ignored.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/character/CharacterStatus.h"
#include "game/npc/LikeSet.h"

namespace {

TEST(LikeSet, StoresTheAuthoredValueWithoutTheClampAndIgnoresOutsideIds) {
    struct Case {
        int target;
        int like;
        int expectedAt12;
    };
    for (const Case c : {Case{12, 1000, 1000}, Case{12, -5, -5}, Case{150, 70, 0}, Case{-1, 70, 0}}) {
        engine::Engine e;
        engine::GameObject* go = e.CreateGameObject("Student");
        auto* status = go->AddComponent<game::CharacterStatus>();
        // Authored values are in place before creation: build the component inactive, then wake it.
        go->SetActive(false);
        auto* like = go->AddComponent<game::LikeSet>();
        like->TargetID = c.target;
        like->Like = c.like;
        go->SetActive(true);
        EXPECT_EQ(status->Likability[12], c.expectedAt12) << c.target << " " << c.like;
    }
}

}  // namespace
