// A steady frame of a crowd of animated characters makes no heap allocation.
#include <atomic>
#include <cstdlib>
#include <new>

#include "AnimTestSupport.h"
#include "engine/anim/LookAtIK.h"
#include "engine/anim/PathManager.h"
#include "engine/anim/SplineMove.h"
#include "engine/anim/Tween.h"

#include "support/CountingAllocator.h"

using kvtest::g_allocations;

namespace {

using animtest::AnimTest;

// Each of the 150 characters runs two animator layers, a look-at, a path mover and a scale tween,
// so their per-frame work is measured together.
TEST_F(AnimTest, ASteadyFrameOfACrowdAllocatesNothing) {
    engine::GameObject* path = engine::GameObject::Create("Street");
    auto* streetPath = path->AddComponent<engine::PathManager>();
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* p = engine::GameObject::Create("P");
        p->transform().SetParent(&path->transform(), false);
        // The points zigzag: (0, 0, 0), (10, 0, 10), (20, 0, 0), (30, 0, 10).
        p->transform().setPosition({i * 10.0f, 0, (i % 2) * 10.0f});
    }
    engine::Transform& lookTarget = engine::GameObject::Create("Player")->transform();
    for (int i = 0; i < 150; ++i) {
        engine::Animator* a = MakeAnimator("Student");
        // The start times run from 0 to 1.49, which spreads the "Foot" events over different
        // frames.
        a->Play("Walk", 0, 0.01f * i);
        // The 180 frames last 3 s, about three passes of the 1 s loop, so 64 entries are plenty.
        probe->calls.reserve(64);  // the probe's own record must not count
        a->Play("Hold", 1);
        engine::GameObject* head = engine::GameObject::Create("Head");
        head->transform().SetParent(&a->transform(), false);
        a->bones = {{engine::HumanBodyBones::Head, "Head"}};
        auto* ik = a->gameObject().AddComponent<engine::LookAtIK>();
        ik->target = engine::Ref<engine::Transform>(&lookTarget);
        auto* mover = a->gameObject().AddComponent<engine::SplineMove>();
        mover->SetPath(streetPath);
        mover->loopType = engine::SplineLoopType::PingPong;
        mover->StartMove();
        engine::Tween::PingPongScale(head->transform(), {1.1f, 1.1f, 1.1f}, 0.5f);
    }
    engine_.StepFrames(60, 1.0f / 60);  // warm up: lists and queues reach their sizes
    // Set-up and warm-up have allocated already, so only the difference counts. It is taken over 2
    // s, long enough for events to fire inside the window.
    long before = g_allocations.load();
    engine_.StepFrames(120, 1.0f / 60);
    EXPECT_EQ(g_allocations.load() - before, 0);
    // The probe is that of the last character made.
    EXPECT_GT(probe->count("Foot"), 0);  // events kept firing
}

}  // namespace
