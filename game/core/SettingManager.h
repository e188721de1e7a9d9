#pragma once
// The persistent settings: resolution level, memory-save mode, the first-start and joystick flags
// and the saved-slot flags. Resolution and memory-save are applied once, as soon as a resolution
// panel exists.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace game {

class SettingManager : public engine::Component {
    KV_COMPONENT(SettingManager, engine::Component)
public:
    enum class ResolutionQualityType : int32_t { Low, Middle, High, Vhigh };

    // A screen resolution in pixels.
    struct Resolution {
        int width = 0;
        int height = 0;
        int refreshRate = 60;
        static void Reflect(engine::RecordReflector<Resolution>& r);
    };

    // Devices with at most this much memory (and more than none) start in memory-save mode.
    static constexpr int kLowMemoryMB = 2648;
    // Save slots: "Saved" holds one flag for each.
    static constexpr size_t kSlotCount = 2;

    static void Reflect(engine::Reflector<SettingManager>& r);
    static SettingManager* Instance() { return instance.get(); }
    // The screen width of a level (800, 1024, 1280, 1920).
    static int LevelWidth(ResolutionQualityType level);
    static bool IsLevel(ResolutionQualityType level);

    void Awake() override;
    // Waits for a resolution panel, then applies resolution and memory-save once.
    void Update() override;

    Resolution cResolution;
    ResolutionQualityType mResolutionQuality = ResolutionQualityType::Middle;
    bool Started = false;
    // Per slot, a saved game exists; empty until the game was first saved.
    std::vector<uint8_t> Saved;
    bool JoystickON = false;
    bool JoystickSetFlag = false;
    bool MemorySave = false;
    bool Initialize = false;

private:
    void ApplyOnce();
    static inline engine::Ref<SettingManager> instance;
};

}  // namespace game
