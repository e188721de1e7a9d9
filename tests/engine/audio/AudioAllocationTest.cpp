// Counts heap allocations of this test program, to show steady sound playing makes none.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

#include "support/CountingAllocator.h"

using kvtest::g_allocations;

namespace {

TEST(AudioAllocation, SourcesStartingStoppingAndLoopingEveryFrameAllocateNothing) {
    engine::Engine e;
    std::string errors;
    ASSERT_TRUE(engine::AudioClips::LoadTable("Sound_SE\tshort\t0.05\nSound_BGM\tsong\t2\n", errors));
    const engine::AudioClip shortClip = engine::AudioClips::Load("Sound_SE/short");
    std::vector<engine::AudioSource*> sources;
    for (int i = 0; i < 17; ++i) {
        auto* s = e.CreateGameObject("Speaker")->AddComponent<engine::AudioSource>();
        s->clip = i == 0 ? engine::AudioClips::Load("Sound_BGM/song") : shortClip;
        s->loop = i == 0;
        sources.push_back(s);
    }
    sources[0]->Play();
    auto frame = [&](int n) {
        // Effects retriggered in turn, as a sound service with queued requests does.
        sources[1 + n % 16]->Play();
        sources[1 + (n + 5) % 16]->PlayOneShot(shortClip);
        e.Step(1.0f / 60.0f);
    };
    for (int n = 0; n < 120; ++n) frame(n);  // warm up
    long before = g_allocations.load();
    for (int n = 120; n < 720; ++n) frame(n);
    EXPECT_EQ(g_allocations.load() - before, 0);
    EXPECT_TRUE(sources[0]->isPlaying());
}

}  // namespace
