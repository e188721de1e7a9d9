// The NPC's overlap query: neighbours of the named layer, never itself, its own layer given back.
#include <gtest/gtest.h>

#include "CharacterAITestFixture.h"
#include "engine/core/Layers.h"

namespace aitest {
namespace {

using OverlapTest = AIFixture;

TEST_F(OverlapTest, FindsTheNeighboursOfTheLayerButNeverItself) {
    const int character = engine::Layers::NameToLayer("Character");
    CharacterAI* self = Npc(1, kOpenGround);
    CharacterAI* near = Npc(2, kOpenGround + Vec3(1, 0, 0));
    CharacterAI* other = Npc(3, kOpenGround + Vec3(0, 0, 1));
    CharacterAI* far = Npc(4, kOpenGround + Vec3(30, 0, 0));
    // Each of the others fails for one reason only: far has the right layer but is 30 m away, and
    // other is within the radius of 5 but on another layer.
    for (CharacterAI* ai : {self, near, far}) ai->gameObject().setLayer(character);
    other->gameObject().setLayer(engine::Layers::NameToLayer("Enemy"));
    engine_.StepFrames(1, kStep);

    int count = self->CollectAround(kOpenGround + Vec3(0, 1, 0), 5, "Character");

    // Stops the test before slot 0 is read, which holds a collider only if something was found.
    ASSERT_EQ(count, 1);
    EXPECT_EQ(&self->Colbuffer[0]->gameObject(), &near->gameObject());
    // The buffer keeps its full size whatever was found, so callers must go by the returned count.
    EXPECT_EQ(self->Colbuffer.size(), static_cast<size_t>(CharacterAI::MaxBuffer));
    // A layer left changed by the query would hide this NPC from the queries of its neighbours.
    EXPECT_EQ(self->gameObject().layer(), character);
}

TEST_F(OverlapTest, AnUnknownLayerOrNobodyNearFindsNothingAndClearsTheLastHits) {
    const int character = engine::Layers::NameToLayer("Character");
    CharacterAI* self = Npc(1, kOpenGround);
    CharacterAI* near = Npc(2, kOpenGround + Vec3(1, 0, 0));
    self->gameObject().setLayer(character);
    near->gameObject().setLayer(character);
    engine_.StepFrames(1, kStep);
    // Fills slot 0 first; otherwise the empty slot checked at the end would prove nothing.
    ASSERT_EQ(self->CollectAround(kOpenGround, 5, "Character"), 1);

    EXPECT_EQ(self->CollectAround(kOpenGround, 5, "NoSuchLayer"), 0);
    EXPECT_EQ(self->CollectAround(kOpenGround + Vec3(100, 0, 0), 5, "Character"), 0);
    EXPECT_FALSE(self->Colbuffer[0]);
}

}  // namespace
}  // namespace aitest
