/*
 * Loads the settings at wake-up and applies them later, because the resolution panel may not exist
 * yet. Awake records the screen size, sets a default level and reads the stored values over it.
 * Update then waits until a ResolutionManager appears and calls ApplyOnce, which sets the width
 * and memory-save mode, raises Initialize and switches the component off.
 */
#include "game/core/SettingManager.h"

#include "engine/core/Engine.h"
#include "engine/host/Screen.h"
#include "engine/host/SystemInfo.h"
#include "game/core/ResolutionManager.h"
#include "game/core/StoredSetting.h"
#include "game/core/SystemSettingManager.h"

KV_ENUM(game::SettingManager::ResolutionQualityType, "Low", "Middle", "High", "Vhigh");

namespace game {

KV_REGISTER_COMPONENT(SettingManager);

void SettingManager::Resolution::Reflect(engine::RecordReflector<Resolution>& r) {
    r.field("width", &Resolution::width)
        .field("height", &Resolution::height)
        .field("refreshRate", &Resolution::refreshRate);
}

void SettingManager::Reflect(engine::Reflector<SettingManager>& r) {
    r.field("cResolution", &SettingManager::cResolution)
        .field("mResolutionQuality", &SettingManager::mResolutionQuality)
        .field("Started", &SettingManager::Started)
        .field("Saved", &SettingManager::Saved)
        .field("JoystickON", &SettingManager::JoystickON)
        .field("JoystickSetFlag", &SettingManager::JoystickSetFlag)
        .field("MemorySave", &SettingManager::MemorySave)
        .field("Initialize", &SettingManager::Initialize);
}

int SettingManager::LevelWidth(ResolutionQualityType level) {
    switch (level) {
        case ResolutionQualityType::Low:
            return 800;
        case ResolutionQualityType::Middle:
            return 1024;
        case ResolutionQualityType::High:
            return 1280;
        case ResolutionQualityType::Vhigh:
            return 1920;
    }
    // Reached only by a number outside the enum; it falls back to the width of High.
    return 1280;
}

// Compares the underlying numbers, since a stored level can be a value that no enumerator has.
bool SettingManager::IsLevel(ResolutionQualityType level) {
    const auto v = static_cast<int32_t>(level);
    return v >= static_cast<int32_t>(ResolutionQualityType::Low) &&
           v <= static_cast<int32_t>(ResolutionQualityType::Vhigh);
}

void SettingManager::Awake() {
    instance = engine::Ref<SettingManager>(this);
    engine::Engine::Get().DontDestroyOnLoad(gameObject());
    cResolution.width = engine::Screen::width();
    cResolution.height = engine::Screen::height();
    // Set before the load, so it replaces the header's Middle as the level used when nothing is
    // stored.
    mResolutionQuality = ResolutionQualityType::High;
    StoredSetting::LoadValid("mResolutionQuality", mResolutionQuality, IsLevel);
    std::vector<bool> saved;
    // A list shorter than kSlotCount is refused, so a loaded Saved has a flag for both slots.
    const auto holdsEverySlot = [](const std::vector<bool>& v) { return v.size() >= kSlotCount; };
    if (StoredSetting::LoadValid("Saved", saved, holdsEverySlot)) Saved.assign(saved.begin(), saved.end());
    StoredSetting::Load("Started", Started);
}

void SettingManager::Update() {
    if (Initialize || !ResolutionManager::Instance()) return;
    ApplyOnce();
}

// Uses the resolution panel without a null test; Update has checked it just before.
void SettingManager::ApplyOnce() {
    ResolutionManager* resolution = ResolutionManager::Instance();
    const int memory = engine::SystemInfo::systemMemorySize();
    // A size of 0 or less counts as unknown and does not trigger the mode; 2648 does, 2649 does
    // not.
    if (memory > 0 && memory <= kLowMemoryMB) {
        resolution->SetResolution(1024);
        MemorySave = true;
        resolution->HideButtonHigh();
    }
    // Read after the memory test, so a stored choice of the player wins over the device's default.
    StoredSetting::Load("MemorySave", MemorySave);
    if (SystemSettingManager* panel = SystemSettingManager::Instance()) panel->SetMemorySave(MemorySave);
    resolution->SetResolution(LevelWidth(mResolutionQuality));
    Initialize = true;
    setEnabled(false);
}

}  // namespace game
