/*
 * Declares a component without data of its own: a handler passes its argument on to managers,
 * engine settings or stored settings and keeps nothing. Any instance therefore does the same as
 * any other.
 */
#pragma once
// Handlers of the system-settings panel's toggles; each gets the toggle's new state (on = true).
#include "engine/core/Component.h"

namespace game {

class ToggleSetting : public engine::Component {
    KV_COMPONENT(ToggleSetting, engine::Component)
public:
    // Registers the handlers under their own names; keep this list in step when one is added or
    // renamed.
    static void Reflect(engine::Reflector<ToggleSetting>& r);

    void OnToggleSlow(bool state);
    void OnToggleEventNotice(bool state);
    void OnToggleShadow(bool state);
    void OnToggleFPS30(bool state);
    void OnToggleFPS_Visible(bool state);
    void OnToggleAutoDistance_Visible(bool state);
    void OnToggleViewJoyStickON(bool state);
    void OnToggleFriendlyFireON(bool state);
    void OnToggleSkipAION(bool state);
    void OnToggleNightFog(bool state);
    void OnTogglePlayCharacterAION(bool state);
    void OnToggleHairPhysics(bool state);
    void TreeONOFF(bool state);
    void ViolentLanguageAtCar(bool state);
    void WeaponColorChange(bool state);
    void ZZZVisible(bool state);
    void MemorySave(bool state);
};

}  // namespace game
