#pragma once
// The mission list: a row per mission of the mission table, its title (hidden while a secret mission
// is not cleared) and its clear mark; rows of missions marked skipped are hidden.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class TrophyMissionNameGetScript;
class TrophyMissionClearGetScript;

class CanvasTrophyManager : public engine::Component {
    KV_COMPONENT(CanvasTrophyManager, engine::Component)
public:
    static constexpr const char* kSecretTitle = " ? ? ? ";

    static void Reflect(engine::Reflector<CanvasTrophyManager>& r);
    static CanvasTrophyManager* Instance() { return instance.get(); }

    void Awake() override;
    void OnEnable() override;

    void Show();

    std::vector<engine::Ref<TrophyMissionNameGetScript>> MissionNameGetScripts;
    std::vector<engine::Ref<TrophyMissionClearGetScript>> MissionClearGetScripts;

private:
    void CollectMarkers();
    void Redraw();
    bool collected_ = false;
    static inline engine::Ref<CanvasTrophyManager> instance;
};

}  // namespace game
