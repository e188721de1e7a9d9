/*
 * Hands web addresses to the platform and keeps a single manager alive between scenes. Instance
 * caches the object it finds, and Awake compares itself with that result to decide whether to
 * stay.
 */
#include "game/ui/URLManager.h"

#include "engine/core/Engine.h"
#include "engine/host/Application.h"

namespace game {

KV_REGISTER_COMPONENT(URLManager);

void URLManager::Reflect(engine::Reflector<URLManager>& r) {
    r.method("OpenURL", &URLManager::OpenURL);
}

URLManager* URLManager::Instance() {
    if (URLManager* found = instance.get()) return found;
    URLManager* found = engine::FindObjectOfType<URLManager>();
    if (!found) {
        engine::LogError("URLManageris nothing");
        return nullptr;
    }
    instance = engine::Ref<URLManager>(found);
    return found;
}

void URLManager::Awake() {
    // The search in Instance picks the survivor, not the order of the Awake calls.
    if (Instance() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    engine::Engine::Get().DontDestroyOnLoad(gameObject());
}

void URLManager::OpenURL(const std::string& url) {
    engine::Application::OpenURL(url);
}

}  // namespace game
