// The mixer's exposed parameters and the clip list.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

namespace {

using engine::AudioClip;
using engine::AudioClips;
using engine::AudioMixer;

class AudioMixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The mixer lives on an object that engine_ owns, so this pointer is borrowed and is good
        // only while the engine exists.
        mixer = engine_.CreateGameObject("Mixer")->AddComponent<AudioMixer>();
        // These three names are the whole list. SetFloat and GetFloat answer for listed names
        // only, so a test that needs another parameter must add it here.
        mixer->parameters = {{"BGMVolume", 0}, {"SEVolume", 0}, {"VoiceVolume", 0}};
    }
    engine::Engine engine_;
    AudioMixer* mixer = nullptr;
};

TEST_F(AudioMixerTest, ExposedParametersKeepTheirDecibels) {
    for (float db : {-80.0f, -40.0f, 0.0f, 12.5f}) {
        EXPECT_TRUE(mixer->SetFloat("SEVolume", db));
        // The start value is none of the decibels written above, so a GetFloat that returned true
        // without filling its output would fail the comparison.
        float read = 1234;
        ASSERT_TRUE(mixer->GetFloat("SEVolume", read));
        EXPECT_FLOAT_EQ(read, db);
    }
    float bgm = 1234;
    // BGMVolume still holds the 0 from SetUp after four writes to SEVolume.
    ASSERT_TRUE(mixer->GetFloat("BGMVolume", bgm));
    EXPECT_FLOAT_EQ(bgm, 0) << "parameters are independent";
}

TEST_F(AudioMixerTest, UnknownNamesAndNonFiniteValuesAreRefused) {
    float v = 7;
    // MasterVolume is not in the list from SetUp. The failed read that follows also shows that
    // SetFloat does not add a name it does not know.
    EXPECT_FALSE(mixer->SetFloat("MasterVolume", -10));
    EXPECT_FALSE(mixer->GetFloat("MasterVolume", v));
    EXPECT_FLOAT_EQ(v, 7) << "a failed read leaves the output alone";

    EXPECT_FALSE(mixer->SetFloat("VoiceVolume", std::numeric_limits<float>::quiet_NaN()));
    // v still holds 7 from above, so reading 0 shows both that the read filled it and that the
    // refused NaN left the parameter at its SetUp value.
    ASSERT_TRUE(mixer->GetFloat("VoiceVolume", v));
    EXPECT_FLOAT_EQ(v, 0);
}

TEST_F(AudioMixerTest, ParametersAreAuthoredThroughReflection) {
    const engine::FieldInfo* f = AudioMixer::StaticType().findField("parameters");
    ASSERT_NE(f, nullptr);
    engine::Value v;
    std::string error;
    // Each entry is an object with a name and a value, the same shape a scene file uses for a
    // mixer.
    ASSERT_TRUE(engine::Value::Parse(R"([{"name": "BGMVolume", "value": -20}])", v, error)) << error;
    // WriteField takes the owner as a Component pointer, hence the cast to the base class.
    ASSERT_TRUE(engine::WriteField(*f, static_cast<engine::Component*>(mixer), v, nullptr, error)) << error;
    float bgm = 0;
    ASSERT_TRUE(mixer->GetFloat("BGMVolume", bgm));
    EXPECT_FLOAT_EQ(bgm, -20);
    // The write replaces the list instead of merging into it: the authored array names only
    // BGMVolume, so the SEVolume entry from SetUp is gone.
    EXPECT_FALSE(mixer->GetFloat("SEVolume", bgm));
}

class AudioClipsTest : public ::testing::Test {
protected:
    engine::Engine engine_;
};

TEST_F(AudioClipsTest, TheShippedClipListLoadsWithoutErrors) {
    // This reads the real asset list, so the folder and the two clip names below must stay in it
    // for the test to pass.
    ASSERT_TRUE(AudioClips::LoadFromAssets());
    std::vector<AudioClip> bgm;
    AudioClips::LoadAll("Sound_BGM", bgm);
    EXPECT_FALSE(bgm.empty());
    EXPECT_TRUE(AudioClips::IsValid(AudioClips::Load("Sound_SE/se_button_enter")));
    EXPECT_TRUE(AudioClips::IsValid(AudioClips::Load("Sound_SE/Water (2)"))) << "names may hold spaces";
}

TEST_F(AudioClipsTest, ClipsAreFoundByPathAndByFolderInListOrder) {
    std::string errors;
    // A row is folder, file and length in seconds, split by tabs. The name "a" appears twice in
    // Sound_SE and once in Sound_VOICE, which sets up both lookups below.
    ASSERT_TRUE(AudioClips::LoadTable("Sound_SE\ta\t1\nSound_VOICE\ta\t2\nSound_SE\tb\t0.5\nSound_SE\ta\t3\n", errors));
    AudioClip a = AudioClips::Load("Sound_SE/a");
    EXPECT_EQ(AudioClips::Name(a), "a");
    EXPECT_EQ(AudioClips::Folder(a), "Sound_SE");
    // Sound_SE/a has rows of length 1 and 3. Load by path gives the first of them, so the later
    // row is reached only through LoadAll.
    EXPECT_FLOAT_EQ(AudioClips::Length(a), 1);
    EXPECT_FLOAT_EQ(AudioClips::Length(AudioClips::Load("Sound_VOICE/a")), 2);

    std::vector<AudioClip> se;
    // The Sound_VOICE row is left out and the rest keep their order in the table: a (1), b (0.5),
    // a (3).
    AudioClips::LoadAll("Sound_SE", se);
    ASSERT_EQ(se.size(), 3u) << "a name listed twice in a folder is loaded twice";
    EXPECT_EQ(AudioClips::Name(se[0]), "a");
    EXPECT_EQ(AudioClips::Name(se[1]), "b");
    EXPECT_FLOAT_EQ(AudioClips::Length(se[2]), 3);
}

TEST_F(AudioClipsTest, MissingClipIsNoneWithAnError) {
    std::string errors;
    ASSERT_TRUE(AudioClips::LoadTable("Sound_SE\ta\t1\n", errors));
    // The log may already hold errors, so the test compares against a count taken just before the
    // failing Load.
    size_t before = engine::Log::CountAtLeast(engine::LogLevel::Error);
    AudioClip c = AudioClips::Load("Sound_SE/nope");
    EXPECT_EQ(c, AudioClip::None);
    EXPECT_GT(engine::Log::CountAtLeast(engine::LogLevel::Error), before);
    EXPECT_FALSE(AudioClips::IsValid(c));
    // The queries accept a handle that names no clip and answer with a neutral value, here zero
    // length and an empty name.
    EXPECT_EQ(AudioClips::Length(c), 0);
    EXPECT_EQ(AudioClips::Name(c), "");
    // The table has one row, so 99 is a handle past its end. IsValid has to check the range as
    // well as compare with None.
    EXPECT_FALSE(AudioClips::IsValid(static_cast<AudioClip>(99)));
}

TEST_F(AudioClipsTest, BadRowsAreReportedByLineAndSkipped) {
    std::string errors;
    EXPECT_FALSE(
        AudioClips::LoadTable("# comment\n"
                              "Sound_SE\tgood\t1\n"
                              "Sound_SE\tnolength\n"
                              "Sound_SE\tneg\t-1\n"
                              "Sound_SE\tword\tlong\n"
                              "\tnofolder\t1\n"
                              "Sound_SE\tgood2\t2.5\r\n",
                              errors));
    EXPECT_NE(errors.find("line 3"), std::string::npos) << errors;
    EXPECT_NE(errors.find("line 4"), std::string::npos) << errors;
    EXPECT_NE(errors.find("line 5"), std::string::npos) << errors;
    EXPECT_NE(errors.find("line 6"), std::string::npos) << errors;
    EXPECT_EQ(AudioClips::Count(), 2u);
    // The last row ends in a carriage return and a line feed; the length must still read as 2.5.
    // It also shows that loading goes on after the bad rows.
    EXPECT_FLOAT_EQ(AudioClips::Length(AudioClips::Load("Sound_SE/good2")), 2.5f);
}

TEST_F(AudioClipsTest, ClipFieldsAreAuthoredByPath) {
    std::string errors;
    ASSERT_TRUE(AudioClips::LoadTable("Sound_SE\ta\t1\nSound_SE\tsiren\t4\n", errors));
    // The clip table is loaded first because writing the field looks the path up in it.
    auto* source = engine_.CreateGameObject("Car")->AddComponent<engine::AudioSource>();
    const engine::FieldInfo* f = engine::AudioSource::StaticType().findField("clip");
    ASSERT_NE(f, nullptr);
    auto* owner = static_cast<engine::Component*>(source);

    std::string error;
    ASSERT_TRUE(engine::WriteField(*f, owner, engine::Value("Sound_SE/siren"), nullptr, error)) << error;
    EXPECT_EQ(source->clip, AudioClips::Load("Sound_SE/siren"));
    // The field reads back as the path text, not as a number, so what is read can be written
    // again.
    EXPECT_EQ(engine::ReadField(*f, owner, nullptr), engine::Value("Sound_SE/siren"));

    EXPECT_FALSE(engine::WriteField(*f, owner, engine::Value("Sound_SE/missing"), nullptr, error));
    EXPECT_EQ(source->clip, AudioClips::Load("Sound_SE/siren")) << "a bad name leaves the clip as it was";
}

}  // namespace

namespace {

TEST(AudioSceneTest, AuthoredSourcesAndMixerLoadFromASceneAndCloneWithTheirClips) {
    engine::Engine e;
    std::string errors;
    // The table must be filled before the scene loads, since the scene names its clips by path.
    ASSERT_TRUE(AudioClips::LoadTable("Sound_SE\tsiren\t4\nSound_BGM\tsong\t2\n", errors));
    const char* scene = R"({"objects": [
        {"name": "PatrolCar", "components": [
            {"type": "AudioSource", "clip": "Sound_SE/siren", "loop": true, "spatialBlend": 1},
            {"type": "AudioSource", "clip": "Sound_BGM/song", "playOnAwake": false}]},
        {"name": "Mixer", "components": [
            {"type": "AudioMixer", "parameters": [{"name": "BGMVolume", "value": -40}]}]}]})";
    ASSERT_NE(e.scenes().LoadFromText(scene, "Street"), nullptr);
    engine::GameObject* car = e.Find("PatrolCar");
    ASSERT_NE(car, nullptr);
    std::vector<engine::AudioSource*> sources;
    car->GetComponents(sources);
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_EQ(sources[0]->clip, AudioClips::Load("Sound_SE/siren"));
    // The first source leaves playOnAwake out of the scene and still starts, while the second
    // turns it off.
    EXPECT_TRUE(sources[0]->isPlaying()) << "plays on awake";
    EXPECT_FALSE(sources[1]->isPlaying());

    engine::GameObject* copy = e.Instantiate(*car);
    // GetComponent gives one source although the object has two; the clone keeps their order, so
    // it is compared with sources[0].
    auto* copied = copy->GetComponent<engine::AudioSource>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->clip, sources[0]->clip);
    EXPECT_TRUE(copied->loop);

    float bgm = 0;
    auto* mixer = e.Find("Mixer")->GetComponent<AudioMixer>();
    ASSERT_TRUE(mixer->GetFloat("BGMVolume", bgm));
    EXPECT_FLOAT_EQ(bgm, -40);
}

}  // namespace
