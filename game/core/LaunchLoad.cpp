/*
 * Loads the world scene in the background while a bar shows the progress, then lets it activate.
 * Start shows the loading UI and launches the LoadData coroutine, which does the rest.
 */
#include "game/core/LaunchLoad.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace game {

KV_REGISTER_COMPONENT(LaunchLoad);

void LaunchLoad::Reflect(engine::Reflector<LaunchLoad>& r) {
    r.field("loadUI", &LaunchLoad::loadUI);
    r.field("slider", &LaunchLoad::slider);
    r.field("NowLoadText", &LaunchLoad::NowLoadText);
    r.field("z", &LaunchLoad::z);
    r.method("LoadData", &LaunchLoad::LoadData);
}

void LaunchLoad::Start() {
    if (engine::GameObject* ui = loadUI.get()) ui->SetActive(true);
    // The string has to match the method name registered in Reflect.
    StartCoroutine("LoadData");
}

void LaunchLoad::setStatus(const char* text) {
    if (engine::Text* t = NowLoadText.get()) t->text = text;
}

engine::Routine LaunchLoad::LoadData() {
    async = engine::SceneManager::LoadSceneAsync(kWorldScene);
    async->allowSceneActivation = false;
    if (!slider) engine::LogError("LaunchLoad: no progress bar; the world loads without one");
    // Without a bar the load still ends at the held-back 0.9.
    auto barFull = [this] {
        engine::Slider* bar = slider.get();
        return bar ? bar->value() >= 1.0f : async->progress() >= 0.9f;
    };
    while (!async->isDone() && !barFull()) {
        // Progress stops at 0.9 while activation is held back, so it is scaled to fill the bar:
        // 0.45 sets it to 0.5.
        if (engine::Slider* bar = slider.get()) bar->setValue(std::clamp(async->progress() / 0.9f, 0.0f, 1.0f));
        co_await engine::NextFrame{};
    }
    setStatus("加载完毕");
    // Starting from 0 this waits two frames, which gives the finished message time to appear
    // before the scene changes.
    while (z <= 1) {
        ++z;
        co_await engine::NextFrame{};
    }
    async->allowSceneActivation = true;
    setStatus("正在加载...");
}

}  // namespace game
