#pragma once
// A world manager on its own (no camera, so its own per-frame work stays off) with the sound service,
// the settings holders and a sun light, for the time-of-day, music, visibility and door tests. The
// tests call the operations and tick the engine by hand.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/core/SaveGameManager.h"
#include "game/core/SoundManager.h"
#include "game/core/SystemManager.h"

namespace world_test {

class SkyWorldFixture : public ::testing::Test {
protected:
    SkyWorldFixture() {
        game::SystemManager::ResetAreaStatics();
        engine::GameObject* soundObj = engine_.CreateGameObject("SoundManager");
        auto* mixer = soundObj->AddComponent<engine::AudioMixer>();
        mixer->parameters = {{"BGMVolume", 0}, {"SEVolume", 0}, {"VoiceVolume", 0}};
        sound = soundObj->AddComponent<game::SoundManager>();
        sound->m_AudioMixer = engine::Ref<engine::AudioMixer>(mixer);

        save = engine_.CreateGameObject("SaveGameManager")->AddComponent<game::SaveGameManager>();

        engine::GameObject* sunObj = engine_.CreateGameObject("Sun");
        sun = sunObj->AddComponent<engine::Light>();
        sun->lightType = engine::LightType::Directional;

        sm = engine_.CreateGameObject("SystemManager")->AddComponent<game::SystemManager>();
        sm->m_light = engine::Ref<engine::Light>(sun);
        engine::RenderSettings::Get().fogDensity = 0.004f;  // the world's thin day fog
        Frames(1);
    }

    ~SkyWorldFixture() override { game::SystemManager::ResetAreaStatics(); }

    void Frames(int n = 1) { engine_.StepFrames(n); }

    engine::GameObject* Obj(const std::string& name, bool active = true) {
        engine::GameObject* go = engine_.CreateGameObject(name);
        go->SetActive(active);
        return go;
    }

    // A collider tagged as a body of that kind (or another volume, as a trigger), where it is made.
    engine::Collider& Body(const char* tag, bool trigger = false) {
        engine::GameObject* go = Obj(std::string("Body_") + tag + (trigger ? "_trigger" : ""));
        go->setTag(tag);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->isTrigger = trigger;
        return *box;
    }

    static engine::Ref<engine::GameObject> RefOf(engine::GameObject* go) { return engine::Ref<engine::GameObject>(go); }

    std::string MusicPlaying() const {
        if (!sound->bgmSource || !sound->bgmSource->isPlaying()) return {};
        return std::string(engine::AudioClips::Name(sound->bgmSource->clip));
    }

    static float Fog() { return engine::RenderSettings::Get().fogDensity; }

    engine::Engine engine_;
    game::SoundManager* sound = nullptr;
    game::SaveGameManager* save = nullptr;
    engine::Light* sun = nullptr;
    game::SystemManager* sm = nullptr;
};

}  // namespace world_test
