// Warp and the in-game panels of the world manager: the game-setting and system-setting panels, the
// way back to play, the return to the title, the character-group and car switches, the car repair and
// the video-ad offer.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/PlayerInput.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/character/CharacterStatus.h"
#include "game/character/rig/Abilities/Dive.h"
#include "game/character/rig/Abilities/Swim.h"
#include "game/character/rig/CameraController.h"
#include "game/character/rig/ControllerHandler.h"
#include "game/character/rig/EventHandler.h"
#include "game/character/rig/Health.h"
#include "game/character/rig/RigidbodyCharacterController.h"
#include "game/conversation/ButtonONOFF.h"
#include "game/core/DestroyManager.h"
#include "game/core/FadeManager.h"
#include "game/core/FrameRateCounter.h"
#include "game/core/SoundManager.h"
#include "game/core/SystemManager.h"
#include "game/core/SystemSettingManager.h"
#include "game/npc/StudentManager.h"
#include "game/ui/CanvasBackToTitle.h"
#include "game/ui/CanvasGameSettingManager.h"
#include "game/ui/CanvasHelpManager.h"
#include "game/ui/CanvasPlayVideoAd.h"
#include "game/ui/CanvasSystemMassageManager.h"
#include "game/ui/CanvasTrophyManager.h"
#include "game/ui/MapCamera.h"
#include "game/ui/StatusManager.h"
#include "game/vehicles/CarManager.h"
#include "game/vehicles/VehicleController.h"

namespace game {

namespace {

using PlayerRig::Ability;

// The two showing methods set the panel value, and SettingBack returns to the play value.
constexpr int kDragPanels = 25;
constexpr int kDragPlay = 5;
constexpr const char* kOnMark = "开";
constexpr const char* kOffMark = "关";

void SetShown(engine::GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}

bool Shown(const engine::Ref<engine::GameObject>& go) {
    return go && go->activeSelf();
}

// No body, or a body without a Health component, reads as 0, which SettingBack treats like a dead
// player.
float HealthOfBody(const engine::GameObject* body) {
    const auto* health = body ? body->GetComponent<PlayerRig::Health>() : nullptr;
    return health ? health->m_CurrentHealth : 0;
}

// The controller is asked first, as it manages the running abilities; without one the ability is
// stopped directly. A null or inactive ability is accepted, so callers can pass a failed lookup
// straight in.
void StopIfActive(PlayerRig::RigidbodyCharacterController* controller, Ability* ability) {
    if (!ability || !ability->m_Active) return;
    if (controller)
        controller->TryStopAbility(ability, true);
    else
        ability->StopAbility(true);
}

// Sent as an event to the body, not as a call on a component, so this code needs no knowledge of
// who handles it.
void AllowInput(engine::GameObject* body, bool on) {
    if (body) PlayerRig::EventHandler::ExecuteEvent(body, "OnAllowGameplayInput", on);
}

void HideSystemMessage() {
    if (CanvasSystemMassageManager* mes = CanvasSystemMassageManager::Instance()) mes->Hide();
}

// The group a group button switches, by its object's name after the first character.
engine::GameObject* GroupOfButton(const SystemManager& sm, const std::string& name) {
    // Skips one leading character: "1Girl" gives "Girl" and so CharacterGirls. A name of one
    // character or none gives an empty tail, which matches no row.
    const std::string_view tail = name.size() > 1 ? std::string_view(name).substr(1) : std::string_view();
    struct Row {
        const char* word;
        engine::Ref<engine::GameObject> SystemManager::*group;
    };
    static constexpr Row kRows[] = {
        {"Boy", &SystemManager::CharacterBoys},         {"Girl", &SystemManager::CharacterGirls},
        {"Teacher", &SystemManager::CharacterTeachers}, {"Shop", &SystemManager::CharacterClerks},
        {"Police", &SystemManager::CharacterPolices},   {"Car", &SystemManager::CarObjs},
        {"Enemy", &SystemManager::CharacterEnemy},
    };
    // The word may stand anywhere in the tail, and the first matching row wins, so row order
    // matters if a name holds two of the words.
    for (const Row& row : kRows)
        if (tail.find(row.word) != std::string_view::npos) return (sm.*row.group).get();
    return nullptr;
}

}  // namespace

// ---- Warp ----

void SystemManager::Warp(engine::Transform* point) {
    engine::GameObject* body = m_Character.get();
    // Checked before anything is changed, so a warp that cannot happen leaves the player's ride,
    // parent and light as they were.
    if (!point || !body) {
        engine::LogWarning("SystemManager.Warp: no warp point or no played body");
        return;
    }
    Touch_ChangeButtonVisible_Buy(false);
    PlayerRig::RigidbodyCharacterController* controller = m_CharacterController.get();
    // Looked up by class name, which gives a plain component; the cast turns a missing one, or one
    // that is not an ability, into null, and StopIfActive ignores null.
    StopIfActive(controller, dynamic_cast<Ability*>(body->GetComponent(std::string_view("DriveRolvaneVehicle"))));
    StopIfActive(controller, dynamic_cast<Ability*>(body->GetComponent(std::string_view("SegwayRide"))));
    StopIfActive(controller, body->GetComponent<PlayerRig::Abilities::Swim>());
    StopIfActive(controller, body->GetComponent<PlayerRig::Abilities::Dive>());
    // Off any seat, ride or vehicle it hangs on: back under the group it started in.
    const CharacterStatus* status = body->GetComponent<CharacterStatus>();
    // Without a status record, or without a parent stored in it, home is null and the body ends up
    // with no parent.
    engine::Transform* home = status ? status->DefaultParent.get() : nullptr;
    // Follows the stopping of the rides, so the body is taken off its seat after the ability that
    // put it there has ended.
    if (body->transform().parent() != home) body->transform().SetParent(home, true);
    // A kinematic body is not moved by forces or gravity; clearing the flag hands the player back
    // to physics at the new place.
    if (auto* rigidbody = body->GetComponent<engine::Rigidbody>()) rigidbody->isKinematic = false;
    if (LightChanged) LightReset(1);
    if (isCharacterSitting && controller) controller->TryStopAllAbilities(true);
    if (engine::GameObject* behind = m_CameraBehind.get(); behind && behind->activeSelf()) CameraResetFromBehind();
    // A body with a controller is placed through it, so that the controller and the transform
    // agree; the transform is written directly only when there is none.
    if (controller) {
        controller->SetPosition(point->position());
        controller->SetRotation(point->rotation());
    } else {
        body->transform().SetPositionAndRotation(point->position(), point->rotation());
    }
    // The camera follows after the body has been placed. Moving it earlier would have
    // ImmediatePosition work from the old spot.
    if (engine::Camera* cam = m_Camera.get()) cam->transform().setPosition(point->position());
    if (PlayerRig::CameraController* view = m_CameraController.get()) view->ImmediatePosition();
    // The reach list of the body's hit volume comes with the combat volumes.
    EnemysTunnelOFF();
}

// ---- The game-setting and system-setting panels ----

void SystemManager::ShowGameSetting() {
    SetDragThreshold(kDragPanels);
    // A visible operation canvas means the panel is being opened from play. The test must come
    // before ShowTouchCanvas(false), which hides that canvas. Coming over from the system-setting
    // panel the canvas is already hidden, and time and input are left as they are.
    if (Shown(m_CanvasUserController)) {
        engine::Time::setTimeScale(0);
        AllowInput(m_Character.get(), false);
    }
    ShowTouchCanvas(false);
    // One panel is hidden before the other is shown, so the two are not up together.
    SetShown(m_CanvasSystemSetting.get(), false);
    SetShown(m_CanvasGameSetting.get(), true);
    CanvasGameSettingManager* panel = CanvasGameSettingManager::Instance();
    if (panel) {
        panel->UnlockRedraw();
        panel->DownMarksRedraw(*this);
    }
    BattleCntAdd(nullptr, true);
}

// Closes the panel only. Time scale, input, drag threshold and operation canvas stay in their
// panel state until SettingBack.
void SystemManager::HideGameSetting() {
    SetShown(m_CanvasGameSetting.get(), false);
}

// Does not touch the time scale: reached from the game-setting panel, the game stays stopped. The
// controls are filled from the current state on each opening, since volumes and groups can change
// in between.
void SystemManager::ShowSystemSetting() {
    SetDragThreshold(kDragPanels);
    if (StudentManager* roster = StudentManager::Instance()) roster->RefreshNumberOfStudents();
    ShowTouchCanvas(false);
    SetShown(m_CanvasGameSetting.get(), false);
    engine::GameObject* panel = m_CanvasSystemSetting.get();
    SetShown(panel, true);
    AllowInput(m_Character.get(), false);
    // The switch of canvases and the input block above still apply without a panel; only the
    // filling of its controls is skipped.
    if (!panel) return;
    std::vector<engine::Slider*> sliders;
    panel->GetComponentsInChildren(sliders);
    if (const SoundManager* sound = SoundManager::Instance()) {
        const float volumes[] = {sound->volume.bgm, sound->volume.se, sound->volume.voice};
        // Sliders are matched by their order under the panel: first music, second effects, third
        // voice. Reordering them in the panel would swap the volumes; extra sliders are left alone
        // and missing ones do no harm.
        for (size_t i = 0; i < sliders.size() && i < 3; ++i) sliders[i]->setValue(volumes[i]);
    }
    std::vector<ButtonONOFF*> groupButtons;
    panel->GetComponentsInChildren(groupButtons);
    for (ButtonONOFF* marker : groupButtons) {
        engine::Text* text = marker->gameObject().GetComponent<engine::Text>();
        if (!text) continue;
        const engine::GameObject* group = GroupOfButton(*this, marker->gameObject().name());
        // A button whose name matches no group, or whose group is missing, is marked as off.
        const char* mark = group && group->activeSelf() ? kOnMark : kOffMark;
        // The mark is added only if the label lacks it, so opening the panel again with the group
        // unchanged does not make the label grow.
        if (text->text.find(mark) == std::string::npos) text->text += mark;
    }
    if (SystemSettingManager* settings = SystemSettingManager::Instance()) settings->Redraw();
}

// Hides the panel now and shows it again through a delayed call, so it is really off in between
// and not just switched twice within one call.
void SystemManager::ReShowSystemSetting() {
    SetShown(m_CanvasSystemSetting.get(), false);
    Invoke(&SystemManager::ReShowSystemSetting2, 0.01f);
}

void SystemManager::ReShowSystemSetting2() {
    SetShown(m_CanvasSystemSetting.get(), true);
}

// The one way back to play, undoing what both showing methods set up: drag threshold, canvas,
// input and time scale.
void SystemManager::SettingBack() {
    SetDragThreshold(kDragPlay);
    ShowTouchCanvas(true);
    SetShown(m_CanvasGameSetting.get(), false);
    // Both panels must be hidden before the held message is added below; with one still shown,
    // MessageAdd would put the line back into messtrAfter.
    SetShown(m_CanvasSystemSetting.get(), false);
    HideSystemMessage();
    AllowInput(m_Character.get(), true);
    engine::Time::setTimeScale(1);
    Touch_SousaBugReset();
    if (!messtrAfter.empty()) {
        // Taken into a local first, because MessageAdd may write to messtrAfter. The clear is
        // needed since a moved-from string has no guaranteed content, and leftover text would be
        // shown again next time.
        const std::string held = std::move(messtrAfter);
        messtrAfter.clear();
        MessageAdd(held);
    }
    if (HealthOfBody(m_Character.get()) <= 0) ShowCanvasPlayVideoAd();
}

void SystemManager::ShowCanvasPlayVideoAd() {
    if (CanvasPlayVideoAd* offer = CanvasPlayVideoAd::Instance())
        offer->Show();
    else
        engine::LogWarning("SystemManager.ShowCanvasPlayVideoAd: the world has no video-ad window");
    SousaCanvasActive(false);
}

// ---- The return to the title ----

void SystemManager::Title() {
    setEnabled(false);
    if (FrameRateCounter* counter = GetComponent<FrameRateCounter>()) counter->setEnabled(false);
    // The time scale is global, so a pause left by the settings panel would otherwise carry over
    // into the fade and the title.
    engine::Time::setTimeScale(1);
    DestroyManager* graveyard = DestroyManager::Instance();
    // Handles the first two avatars, played or not; a shorter list or an empty slot is accepted.
    for (size_t i = 0; i < 2 && i < ChangeCharacter.size(); ++i) {
        engine::GameObject* body = ChangeCharacter[i].get();
        if (!body) continue;
        if (auto* input = body->GetComponent<engine::PlayerInput>()) input->setEnabled(false);
        if (auto* handler = body->GetComponent<PlayerRig::ControllerHandler>()) engine::Destroy(handler);
        if (graveyard) graveyard->AddDestroyObj(body);
    }
    // The manager hands itself over as well, yet requaireNative is written at the end of this
    // method, so the object has to outlive this call.
    if (graveyard) graveyard->AddDestroyObj(&gameObject());
    if (FadeManager* fader = FadeManager::Instance())
        fader->LoadScene("Title", 1);
    else
        engine::LogError("SystemManager.Title: no fader to load the title");
    requaireNative = true;
}

// ---- Character groups and cars ----

void SystemManager::CharaOff_MobAll() {
    SetShown(Chara_MobAll.get(), false);
}

void SystemManager::CharaOff_OtherMain() {
    // The other avatar goes, never the one being played.
    const size_t other = m_CharaNum == 0 ? 1 : 0;
    // The played number 0 gives slot 1, any other number gives slot 0. With a single avatar in the
    // list, slot 1 is out of range and nothing is hidden.
    if (other < ChangeCharacter.size()) SetShown(ChangeCharacter[other].get(), false);
}

// In spite of the name, the argument is the new state: true shows the group, false hides it. The
// other group switches and CarOff read it the same way.
void SystemManager::CharaOff_Boys(bool on) {
    SetShown(CharacterBoys.get(), on);
}

void SystemManager::CharaOff_Girls(bool on) {
    SetShown(CharacterGirls.get(), on);
}

void SystemManager::CharaOff_Clerks(bool on) {
    SetShown(CharacterClerks.get(), on);
}

void SystemManager::CharaOff_Police(bool on) {
    SetShown(CharacterPolices.get(), on);
}

void SystemManager::CharaOff_Teachers(bool on) {
    SetShown(CharacterTeachers.get(), on);
}

void SystemManager::CharaOff_Enemy(bool on) {
    SetShown(CharacterEnemy.get(), on);
}

void SystemManager::CarOff(bool on) {
    engine::GameObject* body = m_Character.get();
    auto* drive = body ? dynamic_cast<Ability*>(body->GetComponent(std::string_view("DriveRolvaneVehicle"))) : nullptr;
    // True only while the driving ability is running and the vehicle's name contains "Patrol";
    // m_Vehicle is tested before its name is read.
    const bool inPatrolCar =
        drive && drive->m_Active && m_Vehicle && m_Vehicle->gameObject().name().find("Patrol") != std::string::npos;
    // The player gets out before the car group is switched, so the driving ability is not left
    // running on a car that has just been hidden.
    if (inPatrolCar) StopIfActive(m_CharacterController.get(), drive);
    SetShown(CarObjs.get(), on);
}

void SystemManager::CarRepair() {
    if (CarManager* cars = CarManager::Instance())
        cars->ResetMyCars();
    else
        engine::LogWarning("SystemManager.CarRepair: the world has no car manager");
}

// ---- For the runner ----

std::string SystemManager::OpenPanelName() const {
    // Panels are tried in a fixed order and the first open one is reported, so the settings panels
    // win over the rest. With nothing open the result is an empty string.
    if (Shown(m_CanvasGameSetting)) return "game-setting";
    if (Shown(m_CanvasSystemSetting)) return "system-setting";
    auto open = [](const engine::Component* panel) { return panel && panel->gameObject().activeSelf(); };
    // The status screen needs a second test, as its object can be active while IsOpen says it is
    // closed. A panel with no instance counts as closed.
    if (open(StatusManager::Instance()) && StatusManager::Instance()->IsOpen()) return "status";
    if (open(MapCamera::Instance())) return "radar";
    if (open(CanvasHelpManager::Instance())) return "help";
    if (open(CanvasTrophyManager::Instance())) return "missions";
    if (open(CanvasBackToTitle::Instance())) return "back-to-title";
    if (open(CanvasPlayVideoAd::Instance())) return "video-ad";
    return {};
}

}  // namespace game
