// The world manager's touch controls: the button sets by the player's state (walking, swimming,
// diving, driving or riding, dead), the look stick or trackpad and its speed, the operation canvas,
// the home positions of the HUD buttons and the hair and cloth physics switch.
#include <cmath>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/input/TouchInput.h"
#include "engine/ui/RectTransform.h"
#include "game/charamake/SpringManager.h"
#include "game/charamake/YureManager.h"
#include "game/core/SaveGameManager.h"
#include "game/core/SystemManager.h"
#include "game/core/SystemSettingManager.h"

namespace game {

namespace {

using Control = engine::Ref<engine::GameObject> SystemManager::*;

// What one button set does to one control.
enum class Vis : uint8_t { Keep, On, Off };

// The columns of the button-set table.
enum ButtonSet : uint8_t { Adventure, Swim, Dive, Car, Die, kSetCount };

// One row of the table: a control (none for the look control, which goes through Touch_LookActive)
// and its state in each set.
struct ButtonRow {
    Control control;
    Vis set[kSetCount];
};

// K leaves a control as it stands, so what is on screen after a switch can depend on the set
// before. The move stick is K for Swim: after Adventure it stays on, after Die it stays off.
constexpr Vis K = Vis::Keep;
constexpr Vis I = Vis::On;
constexpr Vis O = Vis::Off;

// Applied in row order.
constexpr ButtonRow kButtonRows[] = {
    {&SystemManager::Touch_MoveJoyStick, {I, K, K, O, O}},
    {nullptr, {I, K, K, I, O}},
    {&SystemManager::Touch_ButtonFire, {I, O, O, O, O}},
    {&SystemManager::Touch_ButtonZoom, {I, O, O, O, O}},
    {&SystemManager::Touch_ButtonJump, {I, O, O, O, O}},
    {&SystemManager::Touch_ButtonAction, {I, I, I, I, O}},
    {&SystemManager::Touch_ButtonCrouch, {K, O, O, O, O}},
    {&SystemManager::Touch_ButtonThrow, {O, O, O, O, O}},
    {&SystemManager::Touch_ButtonReload, {O, O, O, O, O}},
    {&SystemManager::Touch_ButtonJetPack, {I, O, O, O, O}},
    {&SystemManager::Touch_ButtonDive, {O, I, O, K, K}},
    {&SystemManager::Touch_ButtonWeaponR, {I, O, O, O, O}},
    {&SystemManager::Touch_WheelControll, {O, K, K, I, K}},
    {&SystemManager::Touch_ButtonGasPedal, {O, K, K, I, K}},
    {&SystemManager::Touch_ButtonBrakePedal, {O, K, K, I, K}},
    {&SystemManager::Touch_CarCameraChange, {O, K, K, I, K}},
    {&SystemManager::RigCanvas_RightHandWeapon, {I, K, K, O, O}},
    {&SystemManager::Touch_ButtonSiren, {O, K, K, I, K}},
    {&SystemManager::Touch_CarLight, {O, K, K, K, K}},
    {&SystemManager::Touch_WaterJet, {O, K, K, K, K}},
};

// The home position of one HUD control, in canvas units.
struct HomePosition {
    // A pointer to member, so one table serves the manager without naming an instance;
    // Touch_SousaBugReset resolves it against this.
    Control control;
    float x, y, z;
};

constexpr HomePosition kHomePositions[] = {
    {&SystemManager::Touch_ButtonTrophy, 169, -40, 25},
    {&SystemManager::Touch_ButtonHelp, 232.4f, -40, 25},
    {&SystemManager::Touch_ButtonRadar, 105, -40, 25},
    {&SystemManager::Touch_ButtonWeapon, -75.7998f, 69.8f, 25},
    {&SystemManager::Touch_Setting, 30, -38.6f, 25},
    {&SystemManager::Touch_ButtonAction, -41.5f, 183.7f, 25},
    {&SystemManager::Touch_ButtonTalk, -39.59961f, 264.2f, 25},
    {&SystemManager::Touch_ButtonBrakePedal, -252.7998f, 68.7f, 25},
    {&SystemManager::Touch_ButtonGasPedal, -132.67f, 118.1f, 25},
    {&SystemManager::Touch_ButtonZoom, -302.4f, 42.1f, 25},
    {&SystemManager::Touch_ButtonJump, -171, 50, 25},
    {&SystemManager::Touch_ButtonFire, -142, 152, 25},
};

// Look speeds of the two look controls.
constexpr float kStickSpeedX = 0.1f, kStickSpeedY = 0.05f;
// Touch_LookJoySickONOFF applies the pair that belongs to the control it switches to, replacing
// the look speed that was in use.
constexpr float kTrackpadSpeedX = 0.14f, kTrackpadSpeedY = 0.1f;

// SetActive is called only on a real change, so applying the same set again does nothing to
// controls already in the right state. An empty reference is passed over.
void SetShown(engine::GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}

// A missing control counts as hidden.
bool IsShown(const engine::GameObject* go) {
    return go && go->activeSelf();
}

// Walks the table once and applies one column of it. The column index is the enum value, so the
// order of ButtonSet and the order of the five entries in a row must stay the same; a new set
// needs a new entry in each row.
void ApplyButtonSet(SystemManager& sm, ButtonSet set) {
    for (const ButtonRow& row : kButtonRows) {
        const Vis v = row.set[set];
        if (v == Vis::Keep) continue;
        // The null test has to come before the member pointer is used below, because dereferencing
        // a null member pointer is undefined.
        if (!row.control) {
            // On here does not name a control: Touch_LookActive chooses between stick and trackpad
            // by the player's setting.
            sm.Touch_LookActive(v == Vis::On);
            continue;
        }
        SetShown((sm.*row.control).get(), v == Vis::On);
    }
}

}  // namespace

void SystemManager::ReflectControls(engine::Reflector<SystemManager>& r) {
    using S = SystemManager;
    r.field("Touch_ButtonSprint", &S::Touch_ButtonSprint);
    r.method("Touch_ChangeButtonVisible_Swim", &S::Touch_ChangeButtonVisible_Swim)
        .method("Touch_ChangeButtonVisible_Dive", &S::Touch_ChangeButtonVisible_Dive)
        .method("Touch_ChangeButtonVisible_Car", &S::Touch_ChangeButtonVisible_Car)
        .method("Touch_HideButtonOnDie", &S::Touch_HideButtonOnDie)
        .method("Touch_ChangeButtonVisible_Buy", &S::Touch_ChangeButtonVisible_Buy)
        .method("Touch_ChangeButtonVisible_Camera", &S::Touch_ChangeButtonVisible_Camera)
        .method("Touch_LookActive", &S::Touch_LookActive)
        .method("ShowTouchCanvas", &S::ShowTouchCanvas)
        .method("Touch_SousaBugReset", &S::Touch_SousaBugReset);
}

// Applied without an "already up" test. This is the only column that turns the fire button on,
// which is how the swimming and diving tests below notice that the player has walked since. It is
// also the only one that puts the wheel, pedals, siren, car light and water jet away.
void SystemManager::Touch_ChangeButtonVisible_Adventure() {
    ApplyButtonSet(*this, Adventure);
}

// No current set is stored. Fire hidden with dive shown is the pair the Swim column leaves behind,
// so those two buttons stand in for it and repeated calls return early. Changing either entry in
// the table means changing this test too.
void SystemManager::Touch_ChangeButtonVisible_Swim() {
    // The swimming set is already up.
    if (!IsShown(Touch_ButtonFire.get()) && IsShown(Touch_ButtonDive.get())) return;
    ApplyButtonSet(*this, Swim);
}

// Coming from walking the fire button is still shown, coming from swimming the dive button is, so
// in both cases the set is applied. It hides both, and the next call returns at once.
void SystemManager::Touch_ChangeButtonVisible_Dive() {
    // The diving set is already up.
    if (!IsShown(Touch_ButtonFire.get()) && !IsShown(Touch_ButtonDive.get())) return;
    ApplyButtonSet(*this, Dive);
}

// The light and water jet rows are K in this column, so driving alone does not bring those two
// buttons up; they keep the state they had.
void SystemManager::Touch_ChangeButtonVisible_Car() {
    ApplyButtonSet(*this, Car);
}

// The driving controls are K in this column and stay as the set before left them.
void SystemManager::Touch_HideButtonOnDie() {
    ApplyButtonSet(*this, Die);
}

// The buy button has no row in the table, so a change of button set leaves it alone and its
// callers must hide it themselves, as Warp does.
void SystemManager::Touch_ChangeButtonVisible_Buy(bool on) {
    SetShown(Touch_ButtonBuy.get(), on);
}

// Like the buy button, this one is outside the table and changes only through its own call.
void SystemManager::Touch_ChangeButtonVisible_Camera(bool on) {
    SetShown(Touch_ButtonCamera.get(), on);
}

// With on, one of the two look controls is shown and the other hidden, by Touch_LookJoyStickON;
// with off, both are hidden whichever is chosen.
void SystemManager::Touch_LookActive(bool on) {
    SetShown(Touch_LookJoyStick.get(), on && Touch_LookJoyStickON);
    SetShown(Touch_LookTrackpad.get(), on && !Touch_LookJoyStickON);
}

void SystemManager::Touch_LookJoySickONOFF(bool on) {
    // Stored first, because Touch_LookActive reads the flag to decide which control to show.
    Touch_LookJoyStickON = on;
    Touch_LookActive(true);
    if (on) {
        CameraSpeedSet(kStickSpeedX, kStickSpeedY);
    } else {
        CameraSpeedSet(kTrackpadSpeedX, kTrackpadSpeedY);
    }
}

// Keeps three places in step: the input axes, the save data and the number on the settings panel.
// The save and the panel may be absent; the axes are set all the same.
void SystemManager::CameraSpeedSet(float X, float Y) {
    // Tested before anything is written, so a NaN or an infinity in either value leaves both axes,
    // the save and the panel text unchanged.
    if (!std::isfinite(X) || !std::isfinite(Y)) {
        engine::LogError("SystemManager: camera speed {} {} is not a number; the look speed is kept", X, Y);
        return;
    }
    engine::TouchInput::SetAxisScale("Mouse X", X);
    engine::TouchInput::SetAxisScale("Mouse Y", Y);
    if (SaveGameManager* save = SaveGameManager::Instance()) {
        save->CameraSpeedX = X;
        save->CameraSpeedY = Y;
    }
    if (SystemSettingManager* panel = SystemSettingManager::Instance()) panel->SetCameraSpeedText(X, Y);
}

// The dance music goes with the canvas: opening a panel pauses it and SettingBack resumes it. The
// music calls are made even if the canvas was already in the wanted state.
void SystemManager::ShowTouchCanvas(bool on) {
    SetShown(m_CanvasUserController.get(), on);
    if (on) {
        ResumeDanceBGM();
    } else {
        PauseDanceBGM();
    }
}

// Called by SettingBack on each return to play. A missing control is skipped and the rest are
// still put home.
void SystemManager::Touch_SousaBugReset() {
    for (const HomePosition& home : kHomePositions) {
        engine::GameObject* go = (this->*home.control).get();
        if (!go) continue;
        if (engine::RectTransform* rect = go->GetComponent<engine::RectTransform>())
            rect->anchoredPosition = {home.x, home.y};
        engine::Transform& t = go->transform();
        // Read after the anchored position has been written, so x and y go back as they now stand
        // and only z is replaced. Reading it earlier would write the old x and y back.
        const engine::Vec3 local = t.localPosition();
        t.setLocalPosition({local.x, local.y, home.z});
    }
}

void SystemManager::HairPhysicsONOFF(bool on) {
    // The flag records the player's choice, even when some managers are left running below.
    HairPhysics = on;
    if (on) {
        // The lists hold references that can be empty, hence the test on each one.
        for (const auto& sway : YureManagers)
            if (Yuremono::YureManager* m = sway.get()) m->setEnabled(true);
        for (const auto& spring : SpringManagers)
            if (Fennick::SpringManager* m = spring.get()) m->setEnabled(true);
        return;
    }
    // A manager that has lost a bone is left running.
    for (const auto& sway : YureManagers)
        if (Yuremono::YureManager* m = sway.get(); m && m->CheckDisable()) m->StopYure();
    // The same rule for the springs: the pointer is tested first, then CheckDisable decides
    // whether this manager may be stopped.
    for (const auto& spring : SpringManagers)
        if (Fennick::SpringManager* m = spring.get(); m && m->CheckDisable()) m->StopYure();
}

}  // namespace game
