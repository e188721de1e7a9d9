#pragma once
// Stands in the world scene until the world manager does: checks, when the world starts, that the
// services made at start-up came along, and says which are missing.
#include <string>

#include "engine/core/Component.h"

namespace game {

class WorldServiceCheck : public engine::Component {
    KV_COMPONENT(WorldServiceCheck, engine::Component)
public:
    static void Reflect(engine::Reflector<WorldServiceCheck>& r);
    void Start() override;

    // The services every world start relies on, by component type.
    static constexpr const char* kServices[] = {
        "SoundManager",   "CharaMakeRigManager", "Localize",       "LoadGameManager",
        "SettingManager", "FadeManager",         "DestroyManager", "AdManager"};

    bool Checked = false;
    bool ServicesPresent = false;
    // The missing ones, separated by blanks.
    std::string Missing;
    // The load request as the world saw it when it started.
    bool LoadFlag = false;
};

}  // namespace game
