/*
 * Sets up a live engine with a save manager, a world manager and one bare object per touch
 * control, so a test can call a button set and read back which objects are active. The table of
 * names and member pointers drives the construction, the bulk switching and the tests' own loops,
 * so a control added there reaches all of them. The engine owns the objects, and the tests hold
 * plain pointers into it. The axis scales, the time scale and the two physics manager lists are
 * static and outlast an engine, so the destructor resets them for the next case.
 */
#pragma once
// A world manager with every touch control of its button sets, each a plain object, for the
// control and HUD tests.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/TouchInput.h"
#include "game/core/SaveGameManager.h"
#include "game/core/SystemManager.h"

namespace controls_test {

using game::SystemManager;
using Control = engine::Ref<engine::GameObject> SystemManager::*;

// The controls the button sets switch, by field.
inline const std::vector<std::pair<const char*, Control>>& SetControls() {
    // Built on the first call and shared afterwards. An entry holds a member pointer rather than
    // an object, so the same table serves whichever manager a test has made. The name is both the
    // object's name and the key the button-set test looks up in its expected table.
    static const std::vector<std::pair<const char*, Control>> list = {
        {"Touch_MoveJoyStick", &SystemManager::Touch_MoveJoyStick},
        {"Touch_LookJoyStick", &SystemManager::Touch_LookJoyStick},
        {"Touch_LookTrackpad", &SystemManager::Touch_LookTrackpad},
        {"Touch_ButtonFire", &SystemManager::Touch_ButtonFire},
        {"Touch_ButtonZoom", &SystemManager::Touch_ButtonZoom},
        {"Touch_ButtonJump", &SystemManager::Touch_ButtonJump},
        {"Touch_ButtonAction", &SystemManager::Touch_ButtonAction},
        {"Touch_ButtonCrouch", &SystemManager::Touch_ButtonCrouch},
        {"Touch_ButtonThrow", &SystemManager::Touch_ButtonThrow},
        {"Touch_ButtonReload", &SystemManager::Touch_ButtonReload},
        {"Touch_ButtonJetPack", &SystemManager::Touch_ButtonJetPack},
        {"Touch_ButtonDive", &SystemManager::Touch_ButtonDive},
        {"Touch_ButtonWeaponR", &SystemManager::Touch_ButtonWeaponR},
        {"Touch_WheelControll", &SystemManager::Touch_WheelControll},
        {"Touch_ButtonGasPedal", &SystemManager::Touch_ButtonGasPedal},
        {"Touch_ButtonBrakePedal", &SystemManager::Touch_ButtonBrakePedal},
        {"Touch_CarCameraChange", &SystemManager::Touch_CarCameraChange},
        {"RigCanvas_RightHandWeapon", &SystemManager::RigCanvas_RightHandWeapon},
        {"Touch_ButtonSiren", &SystemManager::Touch_ButtonSiren},
        {"Touch_CarLight", &SystemManager::Touch_CarLight},
        {"Touch_WaterJet", &SystemManager::Touch_WaterJet},
        {"Touch_ButtonTrophy", &SystemManager::Touch_ButtonTrophy},
        {"Touch_ButtonHelp", &SystemManager::Touch_ButtonHelp},
        {"Touch_ButtonRadar", &SystemManager::Touch_ButtonRadar},
        {"Touch_ButtonWeapon", &SystemManager::Touch_ButtonWeapon},
        {"Touch_Setting", &SystemManager::Touch_Setting},
        {"Touch_ButtonTalk", &SystemManager::Touch_ButtonTalk},
        {"Touch_ButtonBuy", &SystemManager::Touch_ButtonBuy},
        {"Touch_ButtonCamera", &SystemManager::Touch_ButtonCamera},
    };
    return list;
}

class ControlsTest : public ::testing::Test {
protected:
    ControlsTest() {
        save = engine_.CreateGameObject("SaveGameManager")->AddComponent<game::SaveGameManager>();
        sm = engine_.CreateGameObject("SystemManager")->AddComponent<SystemManager>();
        for (const auto& [name, field] : SetControls()) sm->*field = engine_.CreateGameObject(name);
        canvas = engine_.CreateGameObject("CanvasUserController");
        sm->m_CanvasUserController = canvas;
    }

    // The body runs before the members are destroyed, so the static lists are emptied while the
    // engine and its components still exist.
    ~ControlsTest() override {
        engine::Time::setTimeScale(1);
        engine::TouchInput::SetAxisScale("Mouse X", 1);
        engine::TouchInput::SetAxisScale("Mouse Y", 1);
        SystemManager::YureManagers.clear();
        SystemManager::SpringManagers.clear();
    }

    // Gives null for a control the test has emptied. Shown dereferences the result, so ask it
    // about controls that are present.
    engine::GameObject* Obj(Control field) const { return (sm->*field).get(); }
    bool Shown(Control field) const { return Obj(field)->activeSelf(); }

    // Skips emptied fields, so a test may remove controls first and then switch the rest.
    void SetAll(bool on) {
        for (const auto& entry : SetControls())
            if (engine::GameObject* go = Obj(entry.second)) go->SetActive(on);
    }

    void Frames(int n = 1) { engine_.StepFrames(n, 1.0f / 60.0f); }

    // The pointers below do not own anything and are valid only while this engine lives.
    engine::Engine engine_;
    game::SaveGameManager* save = nullptr;
    SystemManager* sm = nullptr;
    engine::GameObject* canvas = nullptr;
};

}  // namespace controls_test
