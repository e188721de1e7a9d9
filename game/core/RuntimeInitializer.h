#pragma once
// The start-up object of the first scene: makes the persistent services from their templates.
#include "engine/core/Component.h"

namespace game {

class RuntimeInitializer : public engine::Component {
    KV_COMPONENT(RuntimeInitializer, engine::Component)
public:
    static void Reflect(engine::Reflector<RuntimeInitializer>& r);
    void Awake() override;

    // The service templates, in the order they are made.
    static constexpr const char* kServices[] = {"SoundManager", "CharaMakeRigManager", "Localize", "LoadGameManager",
                                                "SettingManager"};
};

}  // namespace game
