// The sound service: queued effects and voices start one per frame, music by clip, volumes in
// decibels and through the store.
#include <gtest/gtest.h>

#include "ServiceFixture.h"
#include "engine/audio/AudioClips.h"
#include "engine/core/Resources.h"
#include "game/core/SliderSetting.h"
#include "game/core/SoundManager.h"

namespace {

using engine::AudioSource;
using game::SoundManager;

// Builds a sound service with a mixer on the same object. Frames matter in these tests: queued
// requests start in a frame, while loops, music and slider changes take effect within the call.
class SoundManagerTest : public service_test::ServiceFixture {
protected:
    SoundManagerTest() {
        engine::GameObject* go = engine_.CreateGameObject("SoundManager");
        mixer = go->AddComponent<engine::AudioMixer>();
        mixer->parameters = {{"BGMVolume", 0}, {"SEVolume", 0}, {"VoiceVolume", 0}};
        sound = go->AddComponent<SoundManager>();
        // The mixer is assigned after the service has been added but before a frame has run, in
        // time for the service's start, which writes the volumes to it.
        sound->m_AudioMixer = engine::Ref<engine::AudioMixer>(mixer);
    }

    // Counts the sources of one bank that are playing the named clip now; stopped or idle sources
    // are left out. The size is a template parameter so that it is taken from the array itself.
    template <size_t N>
    static int Playing(const std::array<engine::Ref<AudioSource>, N>& bank, const char* clipName) {
        int n = 0;
        for (const auto& s : bank)
            if (s->isPlaying() && engine::AudioClips::Name(s->clip) == clipName) ++n;
        return n;
    }

    float Mixer(const char* name) const {
        // A value no volume test expects, so a parameter that could not be read does not look like
        // a valid level.
        float v = 1234;
        EXPECT_TRUE(mixer->GetFloat(name, v));
        return v;
    }

    engine::AudioMixer* mixer = nullptr;
    SoundManager* sound = nullptr;
};

TEST_F(SoundManagerTest, CreatesOneLoopingMusicSourceAndTwoBanksOfEight) {
    ASSERT_TRUE(sound->bgmSource);
    EXPECT_TRUE(sound->bgmSource->loop);
    for (const auto& s : sound->seSources) EXPECT_TRUE(s);
    for (const auto& s : sound->voiceSources) EXPECT_TRUE(s);
    // Counting the components on the object catches sources made twice: one for music plus two
    // banks of eight gives 17. No frame has run, so they must exist as soon as the service is
    // added.
    std::vector<AudioSource*> all;
    sound->gameObject().GetComponents(all);
    EXPECT_EQ(all.size(), 17u);
    EXPECT_FALSE(sound->seClips.empty());
    EXPECT_FALSE(sound->bgmClips.empty());
    EXPECT_GE(sound->GetSeIndex("se_button_enter"), 0);
}

TEST_F(SoundManagerTest, ABurstOfOneEffectPlaysOnceAndTheNextEffectStartsTheFrameAfter) {
    sound->PlaySe("hit1");
    sound->PlaySe("hit1");
    sound->PlaySe("hit1");
    sound->PlaySe("buis");
    // Four requests leave two entries, hit1 and buis, in that order. Without this merging, a burst
    // would hold up later effects by a frame for each repeat.
    EXPECT_EQ(sound->seRequestQueue.size(), 2u) << "a clip already waiting is not queued again";

    Frames(1);
    EXPECT_EQ(Playing(sound->seSources, "hit1"), 1);
    EXPECT_EQ(Playing(sound->seSources, "buis"), 0) << "one effect starts per frame";

    Frames(1);
    EXPECT_EQ(Playing(sound->seSources, "hit1"), 1) << "the extra requests were dropped";
    EXPECT_EQ(Playing(sound->seSources, "buis"), 1);
    EXPECT_TRUE(sound->seRequestQueue.empty());
}

TEST_F(SoundManagerTest, OneVoiceStartsPerFrameAndAClipAlreadyPlayingTakesAnotherSource) {
    sound->PlayVoice("nekonyaakawaii");
    Frames(1);
    // The clip is playing but no longer waiting, so it is accepted again. The second frame starts
    // it on another source, giving two at once, and the other voice has to wait for the third
    // frame.
    sound->PlayVoice("nekonyaakawaii");
    sound->PlayVoice("hito_ge_himei01_Short_m");
    Frames(1);
    EXPECT_EQ(Playing(sound->voiceSources, "nekonyaakawaii"), 2);
    EXPECT_EQ(Playing(sound->voiceSources, "hito_ge_himei01_Short_m"), 0);
    Frames(1);
    EXPECT_EQ(Playing(sound->voiceSources, "hito_ge_himei01_Short_m"), 1);
}

TEST_F(SoundManagerTest, RequestsBeyondEightBusySourcesAreDroppedNotRetried) {
    // Loops start immediately and do not end by themselves, which makes them a dependable way to
    // keep the whole bank busy.
    for (int i = 0; i < SoundManager::kBankSize; ++i) sound->PlaySeLoop("chime_longs");
    EXPECT_EQ(Playing(sound->seSources, "chime_longs"), 8);
    // Tries both routes with no source free: the loop is refused within the call, while the queued
    // request is taken off the queue in the next frame and dropped.
    sound->PlaySeLoop("hit1");
    sound->PlaySe("hit1");
    Frames(1);
    EXPECT_EQ(Playing(sound->seSources, "hit1"), 0);
    EXPECT_TRUE(sound->seRequestQueue.empty());
    sound->StopSe();
    Frames(1);
    EXPECT_EQ(Playing(sound->seSources, "chime_longs"), 0);
    // Stopping must also clear the loop flag and the clip, or a source reused for a one-shot
    // effect would go on repeating.
    for (const auto& s : sound->seSources) {
        EXPECT_FALSE(s->loop);
        EXPECT_EQ(s->clip, engine::AudioClip::None);
    }
}

TEST_F(SoundManagerTest, UnknownClipsAndIndicesOutOfRangeAreIgnored) {
    sound->PlaySe("no such clip");
    sound->PlayVoice("no such clip");
    sound->PlaySe(-1);
    sound->PlaySe(100000);
    sound->PlayBgm(100000);
    sound->PauseBgm(-3);
    sound->ResumeBgm(-3);
    EXPECT_TRUE(sound->seRequestQueue.empty());
    EXPECT_TRUE(sound->voiceRequestQueue.empty());
    EXPECT_FALSE(sound->bgmSource->isPlaying());
    // One error from the effect call and one from the voice call. Bad indices are only required to
    // do nothing.
    EXPECT_EQ(LogLinesContaining(engine::LogLevel::Error, "no such clip"), 2u);
}

TEST_F(SoundManagerTest, MusicOfThePausedClipStaysPausedAndOnlyThatClipResumes) {
    sound->PlayBgm("audiostock_95964s");
    // Lets the playback position move away from zero, so that resuming can be told apart from
    // starting over.
    Frames(30);
    ASSERT_TRUE(sound->bgmSource->isPlaying());
    sound->PauseBgm("audiostock_67673s");
    EXPECT_TRUE(sound->bgmSource->isPlaying()) << "pausing another clip does nothing";
    sound->PauseBgm("audiostock_95964s");
    // The position is noted while paused. After ResumeBgm it must be the same value, which a
    // restart from zero would not give.
    const float pausedAt = sound->bgmSource->time();
    EXPECT_GT(pausedAt, 0);

    sound->PlayBgm("audiostock_95964s");
    EXPECT_TRUE(sound->bgmSource->isPaused()) << "PlayBgm of the held clip leaves it as it is";
    sound->ResumeBgm("audiostock_67673s");
    EXPECT_TRUE(sound->bgmSource->isPaused());
    sound->ResumeBgm("audiostock_95964s");
    EXPECT_TRUE(sound->bgmSource->isPlaying());
    EXPECT_FLOAT_EQ(sound->bgmSource->time(), pausedAt) << "resumed, not restarted";

    // A different clip replaces the current one straight away, without a StopBgm in between.
    // StopBgm then also releases the clip.
    sound->PlayBgm("audiostock_67673s");
    EXPECT_EQ(engine::AudioClips::Name(sound->bgmSource->clip), "audiostock_67673s");
    sound->StopBgm();
    EXPECT_FALSE(sound->bgmSource->isPlaying());
    EXPECT_EQ(sound->bgmSource->clip, engine::AudioClip::None);
}

// The expected levels follow 80 * value - 80, held between -80 and 0: 0.5 gives -40, and 1.5 gives
// 0 instead of 40.
TEST_F(SoundManagerTest, SliderValuesBecomeMixerDecibels) {
    game::SliderSetting* slider = engine_.CreateGameObject("Slider")->AddComponent<game::SliderSetting>();
    struct Case {
        float value;
        float db;
    };
    for (Case c : {Case{0, -80}, Case{0.5f, -40}, Case{1, 0}, Case{1.5f, 0}, Case{-0.1f, -80}}) {
        slider->OnSlideBGM(c.value);
        slider->OnSlideSE(c.value);
        slider->OnSlideVoice(c.value);
        EXPECT_FLOAT_EQ(Mixer("BGMVolume"), c.db) << c.value;
        EXPECT_FLOAT_EQ(Mixer("SEVolume"), c.db) << c.value;
        EXPECT_FLOAT_EQ(Mixer("VoiceVolume"), c.db) << c.value;
        // The limit applies to what the mixer receives. The volume field keeps the raw slider
        // value, even 1.5 or -0.1.
        EXPECT_FLOAT_EQ(sound->volume.bgm, c.value);
        EXPECT_FLOAT_EQ(sound->volume.se, c.value);
        EXPECT_FLOAT_EQ(sound->volume.voice, c.value);
    }
}

TEST_F(SoundManagerTest, StartSetsTheMixerFromTheVolumes) {
    // The fields are changed directly, which leaves the mixer at its initial 0, so the levels seen
    // after the frame must come from the service's start.
    sound->volume.bgm = 0.5f;
    sound->volume.se = 0;
    Frames(1);
    EXPECT_FLOAT_EQ(Mixer("BGMVolume"), -40);
    EXPECT_FLOAT_EQ(Mixer("SEVolume"), -80);
    EXPECT_FLOAT_EQ(Mixer("VoiceVolume"), 0);
}

TEST_F(SoundManagerTest, MuteSilencesMusicAndEffectsButNotVoices) {
    sound->PlayBgm("audiostock_95964s");
    sound->PlaySe("chime_longs");
    sound->PlayVoice("nekonyaakawaii");
    // The flag is set after the requests and before the frame, so that frame has to start the
    // sounds and apply the mute together. The voice volume shows that plain volumes are copied to
    // the sources as well.
    sound->volume.mute = true;
    sound->volume.voice = 0.25f;
    Frames(1);
    EXPECT_TRUE(sound->bgmSource->mute);
    for (const auto& s : sound->seSources) EXPECT_TRUE(s->mute);
    for (const auto& s : sound->voiceSources) {
        EXPECT_FALSE(s->mute);
        EXPECT_FLOAT_EQ(s->volume, 0.25f);
    }
    EXPECT_EQ(Playing(sound->voiceSources, "nekonyaakawaii"), 1);
    // Reset is expected to clear the mute flag and bring music back to its default of 0.7, and the
    // next frame passes both on to the source.
    sound->volume.Reset();
    Frames(1);
    EXPECT_FALSE(sound->bgmSource->mute);
    EXPECT_FLOAT_EQ(sound->bgmSource->volume, 0.7f);
}

TEST_F(SoundManagerTest, VolumesSurviveARestartThroughTheStore) {
    sound->volume.bgm = 0.3f;
    sound->volume.se = 0.4f;
    sound->volume.voice = 0.5f;
    sound->SaveVolumeAll();
    RestartStore();
    // Wipes the values still in memory, so a match afterwards can only come from the reopened
    // store.
    sound->volume.Reset();
    sound->LoadVolumeAll();
    EXPECT_FLOAT_EQ(sound->volume.bgm, 0.3f);
    EXPECT_FLOAT_EQ(sound->volume.se, 0.4f);
    EXPECT_FLOAT_EQ(sound->volume.voice, 0.5f);
}

// One entry has the wrong type, one is too large and one is good. The two bad ones fall back to
// their defaults, 0.7 and 1, with one error each, and must not stop the good 0.2 from loading.
TEST_F(SoundManagerTest, AStoredVolumeOfAnotherTypeOrOutOfRangeCountsAsAbsent) {
    engine::SaveStore& store = engine::SaveStore::Main();
    store.Save("VolumeBGM", std::string("loud"));
    store.Save("VolumeSE", 3.5f);
    store.Save("VolumeVoice", 0.2f);
    sound->LoadVolumeAll();
    EXPECT_FLOAT_EQ(sound->volume.bgm, 0.7f);
    EXPECT_FLOAT_EQ(sound->volume.se, 1);
    EXPECT_FLOAT_EQ(sound->volume.voice, 0.2f);
    EXPECT_EQ(LogLinesContaining(engine::LogLevel::Error, "\"VolumeBGM\""), 1u);
    EXPECT_EQ(LogLinesContaining(engine::LogLevel::Error, "\"VolumeSE\""), 1u);
}

TEST_F(SoundManagerTest, ASecondServiceRemovesItselfAndTheFirstStays) {
    // The first service gets a full frame before the copy appears, and the log is emptied so that
    // the single error counted below belongs to the copy.
    Frames(1);
    engine::Log::ClearRecent();
    engine::GameObject* second = engine_.CreateGameObject("SoundManager(Clone)");
    second->AddComponent<SoundManager>();
    Frames(1);
    EXPECT_EQ(second->GetComponent<SoundManager>(), nullptr);
    std::vector<AudioSource*> sources;
    second->GetComponents(sources);
    EXPECT_TRUE(sources.empty()) << "the copy stopped before adding sources";
    EXPECT_EQ(SoundManager::Instance(), sound);
    EXPECT_EQ(LogLinesContaining(engine::LogLevel::Error, "SoundManager is duplicated"), 1u);
}

TEST_F(SoundManagerTest, TheTemplateBuildsAServiceWiredToItsOwnMixer) {
    engine::GameObject* original = engine::Resources::Load("SoundManager");
    ASSERT_NE(original, nullptr);
    // The fixture's service has to be gone before the copy is made, or the copy would be the
    // duplicate and remove itself. The sound pointer must not be used after this, so the rest
    // works through service.
    engine::Destroy(&sound->gameObject());
    Frames(1);
    engine::GameObject* copy = engine_.Instantiate(*original);
    auto* service = copy->GetComponent<SoundManager>();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(SoundManager::Instance(), service);
    ASSERT_TRUE(service->m_AudioMixer);
    // The reference must point at the mixer on the copy, not at the one on the template it was
    // copied from; otherwise volume changes would go to the wrong object.
    EXPECT_EQ(&service->m_AudioMixer->gameObject(), copy);
    service->PlaySe("se_button_enter");
    Frames(1);
    EXPECT_EQ(Playing(service->seSources, "se_button_enter"), 1);
}

}  // namespace
