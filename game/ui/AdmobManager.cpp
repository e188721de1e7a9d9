/*
 * Keeps one instance across scene loads and fills in the advertising identifiers. Awake publishes
 * the instance, then Start picks the application identifier and has RequestBanner pick the banner
 * unit.
 */
#include "game/ui/AdmobManager.h"

#include "engine/core/Engine.h"

namespace game {

KV_REGISTER_COMPONENT(AdmobManager);

namespace {
// Stand-ins for the ad network's published test identifiers (nothing reads them headless).
constexpr const char* kTestAppId = "test-application-id";
constexpr const char* kTestBannerUnitId = "test-banner-unit-id";
}  // namespace

void AdmobManager::Reflect(engine::Reflector<AdmobManager>& r) {
    r.field("Test", &AdmobManager::Test)
        .field("appId", &AdmobManager::appId)
        .field("adUnitId", &AdmobManager::adUnitId)
        .field("gameAppId", &AdmobManager::gameAppId)
        .field("gameBannerUnitId", &AdmobManager::gameBannerUnitId)
        .method("RequestBanner", &AdmobManager::RequestBanner);
}

void AdmobManager::Awake() {
    instance = engine::Ref<AdmobManager>(this);
    engine::Engine::Get().DontDestroyOnLoad(gameObject());
}

void AdmobManager::Start() {
    // Test is read here once for the application identifier; a later change of the flag reaches
    // adUnitId through another RequestBanner call, but not appId.
    appId = Test ? kTestAppId : gameAppId;
    RequestBanner();
}

void AdmobManager::RequestBanner() {
    adUnitId = Test ? kTestBannerUnitId : gameBannerUnitId;
}

}  // namespace game
