// Steady swings and shots, each hit with its pooled effect, make no heap allocation.
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "game/character/rig/Health.h"
#include "game/character/rig/Inventory.h"
#include "game/character/rig/ItemHandler.h"
#include "game/rig/RigFixture.h"
#include "game/world/ParticleManager.h"

#include "support/CountingAllocator.h"

using kvtest::g_allocations;

namespace weapontest {
namespace {

using namespace rigtest;

TEST_F(RigTest, SteadySwingsAndShotsAllocateNothing) {
    auto* particles = engine_.CreateGameObject("ParticleManager")->AddComponent<game::ParticleManager>();
    for (auto* templ : {&particles->AttackSpark, &particles->SparkSmoke1}) {
        GameObject* effect = engine_.CreateGameObject("Effect");
        effect->SetActive(false);
        *templ = Ref<GameObject>(effect);
    }
    RigidbodyCharacterController* target = Npc({0, 0.05f, 0});
    target->gameObject().setTag("Character 2");
    target->gameObject().GetComponent<game::PlayerRig::Health>()->m_Invincible = true;
    std::vector<game::PlayerRig::ItemHandler*> attackers;
    for (int i = 0; i < 6; ++i) {
        const bool shooter = i % 2 == 1;
        const float angle = static_cast<float>(i) * 1.047f;
        const float distance = shooter ? 5.0f : 1.1f;
        const Vec3 at(std::sin(angle) * distance, 0.05f, std::cos(angle) * distance);
        // The NPC body has only fists; the player's body carries the firearms.
        RigidbodyCharacterController* c = shooter ? Player(at) : Npc(at);
        c->transform().setRotation(math::LookRotation(-Vec3(at.x, 0, at.z)));
        // Nobody dies: a death is no steady state.
        c->gameObject().GetComponent<game::PlayerRig::Health>()->m_Invincible = true;
        if (shooter) {
            auto* inventory = c->gameObject().GetComponent<game::PlayerRig::Inventory>();
            inventory->PickupItem("Pistol", 0, true, true);
            inventory->PickupItem("PistolBullet", 100000, false, true);
        }
        attackers.push_back(c->gameObject().GetComponent<game::PlayerRig::ItemHandler>());
    }
    auto step = [&] {
        for (auto* h : attackers) h->TryUseItem(game::PlayerRig::Item::ItemKind::Primary);
        engine_.Step(kStep);
    };
    for (int i = 0; i < 200; ++i) step();  // warm up: every pool filled, first hits
    const int sparks = particles->SparksShown;
    // With the log on: every hit writes the health's and the speech's damage lines.
    long before = g_allocations.load();
    for (int i = 0; i < 100; ++i) step();
    EXPECT_EQ(g_allocations.load() - before, 0);
    EXPECT_GT(particles->SparksShown, sparks) << "the steady steps do hit";
}

}  // namespace
}  // namespace weapontest
