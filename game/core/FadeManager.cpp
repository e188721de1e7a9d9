/*
 * Fades a cover in, loads a scene and fades the cover out again, all in one coroutine that keeps
 * fadeAlpha and isFading current. LoadScene notes the target in NowScene before starting it and
 * the coroutine clears the name at its end, so a repeated request for that scene is dropped
 * meanwhile.
 */
#include "game/core/FadeManager.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace game {

KV_REGISTER_COMPONENT(FadeManager);

void FadeManager::Reflect(engine::Reflector<FadeManager>& r) {
    r.field("fadeAlpha", &FadeManager::fadeAlpha);
    r.field("isFading", &FadeManager::isFading);
    r.field("fadeColor", &FadeManager::fadeColor);
    r.field("NowScene", &FadeManager::NowScene);
}

FadeManager* FadeManager::Instance() {
    if (FadeManager* found = instance.get()) return found;
    FadeManager* found = engine::FindObjectOfType<FadeManager>();
    if (!found) {
        engine::LogError("FadeManageris nothing");
        return nullptr;
    }
    instance = engine::Ref<FadeManager>(found);
    return found;
}

void FadeManager::Awake() {
    if (Instance() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    // The second half of TransScene runs after the scene load, so this object has to survive it.
    engine::Engine::Get().DontDestroyOnLoad(gameObject());
}

void FadeManager::LoadScene(const std::string& scene, float interval) {
    if (NowScene == scene) return;
    NowScene = scene;
    StartCoroutine(TransScene(scene, interval));
}

// The name is taken by value because the coroutine can outlive the caller's string.
engine::Routine FadeManager::TransScene(std::string scene, float interval) {
    // A zero interval still fades through one frame each way instead of dividing by zero.
    auto fraction = [interval](float t) { return interval > 0 ? std::clamp(t / interval, 0.0f, 1.0f) : 1.0f; };
    isFading = true;
    float t = 0;
    // With an interval of 2, half a second in gives an alpha of 0.25 here and 0.75 in the
    // uncovering loop.
    while (t <= interval) {
        fadeAlpha = fraction(t);
        t += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    engine::SceneManager::LoadScene(scene);
    t = 0;
    while (t <= interval) {
        fadeAlpha = 1 - fraction(t);
        t += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    isFading = false;
    NowScene.clear();
}

}  // namespace game
