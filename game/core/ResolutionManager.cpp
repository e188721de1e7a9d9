/*
 * Turns a chosen screen width into a quality level, a scaled screen size and a texture limit, and
 * shows the level by tinting its button. Start copies the native size from SettingManager, hides
 * the top button on small screens and marks the current level. SetResolution does the change
 * itself and stores the level. The level lives in SettingManager; without one the screen can still
 * be rescaled, but no button is marked and nothing is stored.
 */
#include "game/core/ResolutionManager.h"

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/TouchInput.h"
#include "engine/render/QualitySettings.h"
#include "game/core/StoredSetting.h"

namespace game {

KV_REGISTER_COMPONENT(ResolutionManager);

namespace {
const engine::Color kWhite{1, 1, 1, 1};
const engine::Color kChosen{1, 0.8f, 0.8f, 1};

// Compares with the exact level widths; on false, `out` is left untouched.
bool LevelOfWidth(int reso, SettingManager::ResolutionQualityType& out) {
    using Q = SettingManager::ResolutionQualityType;
    for (Q level : {Q::Low, Q::Middle, Q::High, Q::Vhigh}) {
        if (SettingManager::LevelWidth(level) == reso) {
            out = level;
            return true;
        }
    }
    return false;
}
}  // namespace

void ResolutionManager::Reflect(engine::Reflector<ResolutionManager>& r) {
    r.field("bLow", &ResolutionManager::bLow)
        .field("bMiddle", &ResolutionManager::bMiddle)
        .field("bHigh", &ResolutionManager::bHigh)
        .field("bVhigh", &ResolutionManager::bVhigh)
        .field("cResolution", &ResolutionManager::cResolution)
        .method("SetResolution", &ResolutionManager::SetResolution)
        .method("ButtonRefresh", &ResolutionManager::ButtonRefresh)
        .method("ButtonAllWhite", &ResolutionManager::ButtonAllWhite)
        .method("HideButtonHigh", &ResolutionManager::HideButtonHigh);
}

void ResolutionManager::Awake() {
    instance = engine::Ref<ResolutionManager>(this);
}

void ResolutionManager::Start() {
    if (const SettingManager* settings = SettingManager::Instance()) cResolution = settings->cResolution;
    // Both sides must be below 1920, so orientation does not matter: 1080 x 1920 keeps the button,
    // 1280 x 720 loses it.
    if (cResolution.width < 1920 && cResolution.height < 1920) HideButtonHigh();
    ButtonRefresh();
}

void ResolutionManager::Tint(const engine::Ref<engine::Button>& button, const engine::Color& color) {
    engine::Button* b = button.get();
    if (!b) return;
    engine::Image* image = b->targetGraphic();
    // Falls back to an Image on the button's own object when it has no target graphic.
    if (!image) image = b->GetComponent<engine::Image>();
    if (image) image->color = color;
}

const engine::Ref<engine::Button>& ResolutionManager::LevelButton(SettingManager::ResolutionQualityType level) const {
    switch (level) {
        case SettingManager::ResolutionQualityType::Low:
            return bLow;
        case SettingManager::ResolutionQualityType::Middle:
            return bMiddle;
        case SettingManager::ResolutionQualityType::High:
            return bHigh;
        case SettingManager::ResolutionQualityType::Vhigh:
            return bVhigh;
    }
    // Reached only by a value outside the four levels, which the enum type can still hold.
    return bHigh;
}

void ResolutionManager::ButtonAllWhite() {
    for (const auto* b : {&bLow, &bMiddle, &bHigh, &bVhigh}) Tint(*b, kWhite);
}

void ResolutionManager::ButtonRefresh() {
    // Whitening comes first, because the tint below touches one button and would leave the earlier
    // choice marked.
    ButtonAllWhite();
    if (const SettingManager* settings = SettingManager::Instance())
        Tint(LevelButton(settings->mResolutionQuality), kChosen);
}

void ResolutionManager::HideButtonHigh() {
    if (engine::Button* b = bVhigh.get()) b->gameObject().SetActive(false);
}

void ResolutionManager::SetResolution(int reso) {
    if (reso <= 0) {
        engine::LogWarning("ResolutionManager: width {} is no screen width", reso);
        return;
    }
    SettingManager* settings = SettingManager::Instance();
    // Done for any positive width, so after a width that matches no level all four buttons stay
    // white.
    ButtonAllWhite();
    SettingManager::ResolutionQualityType level{};
    const bool known = LevelOfWidth(reso, level);
    if (known && settings) {
        settings->mResolutionQuality = level;
        Tint(LevelButton(level), kChosen);
    }
    // The settings manager's size is preferred; the copy held here serves only when there is no
    // manager.
    const SettingManager::Resolution native = settings ? settings->cResolution : cResolution;
    // Also keeps the division below from dividing by zero.
    if (native.width > 0 && native.height > 0) {
        // Scaled by reso / native width in whole numbers, so a level's width comes out exact.
        const auto scaled = [&](int size) {
            // Multiplied before dividing, in 64 bits so the product cannot overflow. A native 2560
            // x 1440 at reso 1280 gives 1280 x 720; 2340 x 1080 at 800 gives 800 x 369, the
            // fraction being cut off.
            return static_cast<int>(static_cast<int64_t>(size) * reso / native.width);
        };
        engine::TouchInput::SetScreenResolution(scaled(native.width), scaled(native.height), true);
    }
    // Widths up to 800 get limit 1 and wider ones 0; MemorySave then forces 1 at every width.
    int textureLimit = reso <= 800 ? 1 : 0;
    if (settings && settings->MemorySave) textureLimit = 1;
    engine::QualitySettings::setMasterTextureLimit(textureLimit);
    // What is stored is the level, not the width, so a width without a level stores the previous
    // level again.
    if (settings) StoredSetting::Save("mResolutionQuality", settings->mResolutionQuality);
}

}  // namespace game
