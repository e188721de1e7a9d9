#pragma once
// The world manager of the main scene. Only the fields and operations the settings and the start-up
// chain reach are here so far; the world manager work completes it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Light.h"

namespace game {

class SystemManager : public engine::Component {
    KV_COMPONENT(SystemManager, engine::Component)
public:
    static void Reflect(engine::Reflector<SystemManager>& r);
    static SystemManager* Instance() { return instance.get(); }

    void Awake() override;

    // Night fog: density 0.01 while the midnight phase runs with fog on, else 0.004.
    void NightFog();
    void FPS_Visible(bool on);
    void Touch_LookJoySickONOFF(bool on);
    void HairPhysicsONOFF(bool on);

    // Set by the world's return to the title; the next title start asks for a native ad and clears it.
    static inline bool requaireNative = false;

    engine::Ref<engine::Light> m_light;
    float DisplayDistance = 140;
    bool AutoDistance = false;
    bool ChangeCharaAION = false;
    bool Touch_LookJoyStickON = false;
    bool FPSVisible = false;
    bool HairPhysics = true;
    // The midnight light phase is running.
    bool MidnightON = false;
    std::vector<engine::Ref<engine::GameObject>> Trees;
    std::vector<engine::Ref<engine::GameObject>> Lights_Midnight;

private:
    static inline engine::Ref<SystemManager> instance;
};

}  // namespace game
