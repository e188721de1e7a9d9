// Sound sources ticked by hand: play state, clip ends, pitch, real time, pause, one-shots.
#include <gtest/gtest.h>

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace {

using engine::AudioClip;
using engine::AudioClips;
using engine::AudioSource;

// The first row is a heading. SetUp expects LoadTable to succeed, so the heading must pass without
// an error although "length" is not a number.
constexpr const char* kClips =
    "folder\tfile\tlength\n"
    "Sound_SE\tbeep\t1.0\n"
    "Sound_SE\tlong\t3.0\n"
    "Sound_BGM\tsong\t2.0\n";

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string errors;
        // The table has to be in place before the two Load calls below, which look their paths up
        // in it.
        ASSERT_TRUE(AudioClips::LoadTable(kClips, errors)) << errors;
        go = engine_.CreateGameObject("Speaker");
        source = go->AddComponent<AudioSource>();
        beep = AudioClips::Load("Sound_SE/beep");
        song = AudioClips::Load("Sound_BGM/song");
    }

    // Runs n frames of dt seconds each, so StepTimes(3, 0.25f) moves real time on by 0.75 s.
    void StepTimes(int n, float dt) {
        for (int i = 0; i < n; ++i) engine_.Step(dt);
    }

    engine::Engine engine_;
    engine::GameObject* go = nullptr;
    AudioSource* source = nullptr;
    AudioClip beep = AudioClip::None;
    AudioClip song = AudioClip::None;
};

TEST_F(AudioSourceTest, NonLoopingClipStopsByItselfAtItsLength) {
    source->clip = beep;
    source->Play();
    StepTimes(3, 0.25f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.75f, 1e-4f);
    // The fourth quarter second brings the total to 1.0 s, the length of the beep. Reaching the
    // length exactly counts as the end, and the time goes back to 0.
    engine_.Step(0.25f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0);
    EXPECT_EQ(source->clip, beep) << "the clip stays on the source after it ends";
}

// One row of the playback table: the settings, the number of frames to run, and the state expected
// after them. A clip that has ended is expected at time 0.
struct PlaybackCase {
    const char* what;
    float pitch;
    float timeScale;
    bool loop;
    int steps;  // of 0.25 s real time
    bool playingAfter;
    float timeAfter;
};

class AudioPlaybackCases : public AudioSourceTest, public ::testing::WithParamInterface<PlaybackCase> {};

TEST_P(AudioPlaybackCases, AdvancesOnRealTimeScaledByPitch) {
    const PlaybackCase& c = GetParam();
    // The scale is set before any frame runs, so it holds for the whole case.
    engine::Time::setTimeScale(c.timeScale);
    source->clip = beep;
    source->pitch = c.pitch;
    source->loop = c.loop;
    source->Play();
    StepTimes(c.steps, 0.25f);
    EXPECT_EQ(source->isPlaying(), c.playingAfter) << c.what;
    EXPECT_NEAR(source->time(), c.timeAfter, 1e-4f) << c.what;
}

// The place is steps x 0.25 x pitch on a 1 s clip. Two steps at pitch 2 give 1.0 and end it; four
// at pitch 0.5 give 0.5. Five looping steps give 1.25, which wraps to 0.25. With time scale 0 the
// four steps still add up to 1.0.
INSTANTIATE_TEST_SUITE_P(
    Cases, AudioPlaybackCases,
    ::testing::Values(PlaybackCase{"double pitch ends in half the time", 2.0f, 1.0f, false, 2, false, 0.0f},
                      PlaybackCase{"half pitch is half way after the clip length", 0.5f, 1.0f, false, 4, true, 0.5f},
                      PlaybackCase{"a paused game keeps sounds running", 1.0f, 0.0f, false, 4, false, 0.0f},
                      PlaybackCase{"a looping clip wraps and goes on", 1.0f, 1.0f, true, 5, true, 0.25f}));

TEST_F(AudioSourceTest, ClipStartedDuringAFrameStartsFromZero) {
    source->clip = beep;
    // This frame runs before Play, so its half second must not be counted towards the clip.
    engine_.Step(0.5f);
    source->Play();  // as from an Update: the frame's time has already been counted
    EXPECT_EQ(source->time(), 0);
    engine_.Step(0.5f);
    EXPECT_NEAR(source->time(), 0.5f, 1e-4f);
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndUnPauseOrPlayGoesOnFromIt) {
    source->clip = beep;
    source->Play();
    engine_.Step(0.25f);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    // Two seconds pass, twice the length of the clip, so a pause that did not hold the place would
    // have let it end.
    StepTimes(8, 0.25f);
    EXPECT_NEAR(source->time(), 0.25f, 1e-4f);

    source->UnPause();
    engine_.Step(0.25f);
    EXPECT_NEAR(source->time(), 0.5f, 1e-4f);

    source->Pause();
    source->Play();  // on a paused source Play resumes
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.5f, 1e-4f);

    // Stop differs from Pause in that it drops the place and clears the paused state too.
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(source->isPaused());
    EXPECT_EQ(source->time(), 0);
}

TEST_F(AudioSourceTest, PlayWithoutClipOrWhileDisabledDoesNothing) {
    source->Play();
    EXPECT_FALSE(source->isPlaying());

    source->clip = beep;
    source->setEnabled(false);
    // Both conditions are needed: the source now has a clip, but Play is still ignored because the
    // component is disabled.
    source->Play();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, SwitchingASourceOffSilencesIt) {
    source->clip = song;
    // With looping on, the clip cannot end by itself, so silence can only come from switching the
    // object off.
    source->loop = true;
    source->Play();
    engine_.Step(0.25f);
    go->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    engine_.Step(0.25f);
    EXPECT_EQ(engine_.system<engine::AudioSystem>()->soundingCount(), 0u);
}

TEST_F(AudioSourceTest, DestroyingAPlayingSourceIsSafe) {
    source->clip = song;
    source->Play();
    engine::Destroy(go);
    // Only 0.75 s of the 2 s song passes, so a count of zero comes from the destruction and not
    // from the clip ending.
    engine_.StepFrames(3, 0.25f);
    EXPECT_EQ(engine_.system<engine::AudioSystem>()->soundingCount(), 0u);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheAuthoredClipWhenEnabled) {
    source->clip = beep;
    // The source was added enabled and without a clip. It is switched off first so that the later
    // setEnabled(true) is a real change that can start the clip.
    source->setEnabled(false);
    source->playOnAwake = true;
    source->setEnabled(true);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlayWithoutTouchingTheClip) {
    source->clip = song;
    source->PlayOneShot(beep);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip, song);
    EXPECT_EQ(source->oneShotsPlaying(), 1);

    // The same clip may overlap itself: each call adds a voice of its own instead of restarting
    // the first.
    source->PlayOneShot(beep);
    EXPECT_EQ(source->oneShotsPlaying(), 2);
    StepTimes(3, 0.25f);
    EXPECT_TRUE(source->isPlaying());
    // Both beeps reach 1.0 s here. The song lasts 2 s, so it would still be playing if PlayOneShot
    // had started it.
    engine_.Step(0.25f);
    EXPECT_FALSE(source->isPlaying()) << "the one-shots ended and the main clip never played";
    EXPECT_EQ(source->oneShotsPlaying(), 0);
}

TEST_F(AudioSourceTest, StopEndsOneShotsToo) {
    source->PlayOneShot(beep);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ClipAtPointRemovesItsObjectWhenDone) {
    AudioSource::PlayClipAtPoint(beep, {1, 2, 3}, 0.5f);
    engine::GameObject* temp = engine_.Find("One shot audio");
    ASSERT_NE(temp, nullptr);
    // The object removes itself when the beep ends, so its life is watched through a Ref, which
    // turns null, and not through the raw pointer.
    engine::Ref<engine::GameObject> ref(temp);
    auto* s = temp->GetComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->volume, 0.5f);
    EXPECT_FLOAT_EQ(s->spatialBlend, 1.0f);
    StepTimes(3, 0.25f);
    EXPECT_TRUE(ref);
    engine_.Step(0.25f);
    EXPECT_FALSE(ref);
}

TEST_F(AudioSourceTest, TimeCanBeSetWithinTheClip) {
    source->clip = beep;
    source->Play();
    // 0.9 plus one step of 0.25 passes the 1.0 s length, so the clip ends.
    source->setTime(0.9f);
    engine_.Step(0.25f);
    EXPECT_FALSE(source->isPlaying());
    // Times outside the clip are clamped, even on a stopped source: -3 becomes 0 and 99 becomes
    // the length, 1.0.
    source->setTime(-3);
    EXPECT_EQ(source->time(), 0);
    source->setTime(99);
    EXPECT_FLOAT_EQ(source->time(), 1.0f);
}

}  // namespace
