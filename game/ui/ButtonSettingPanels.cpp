// The buttons of the in-game panels: the game-setting and system-setting menus, the view distance,
// the clock skip, the crowd size, the character groups and cars, the radar's close button, the
// language, the help pages, the back-to-title question, the shadow angle, the camera speeds and the
// warp list.
#include <charconv>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/core/Localize.h"
#include "game/core/SaveGameManager.h"
#include "game/core/SoundManager.h"
#include "game/core/SystemManager.h"
#include "game/core/SystemSettingManager.h"
#include "game/npc/StudentManager.h"
#include "game/ui/AdManager.h"
#include "game/ui/ButtonSetting.h"
#include "game/ui/CanvasBackToTitle.h"
#include "game/ui/CanvasHelpManager.h"
#include "game/ui/CanvasSystemMassageManager.h"
#include "game/ui/CanvasTrophyManager.h"
#include "game/ui/CanvasUIRedrawManager.h"
#include "game/ui/MapCamera.h"
#include "game/ui/StatusManager.h"
#include "game/ui/TitleManager.h"
#include "game/vehicles/CarManager.h"
#include "game/world/YakuzaEventManager.h"

namespace game {

namespace {

using S = SystemManager;

// Fetches the world manager for a button handler and logs the handler's name when there is none.
// It still returns null then, so callers test the result before they use it.
SystemManager* World(const char* handler) {
    SystemManager* world = SystemManager::Instance();
    if (!world) engine::LogError("ButtonSetting.{}: no world manager", handler);
    return world;
}

// Menu handlers call this as the player moves between panels, so volumes changed on the panel
// being left are stored. Without a sound manager nothing is saved and nothing is logged.
void StoreVolumes() {
    if (SoundManager* sound = SoundManager::Instance()) sound->SaveVolumeAll();
}

void HideSystemMessage() {
    if (CanvasSystemMassageManager* mes = CanvasSystemMassageManager::Instance()) mes->Hide();
}

void RequestNativeAd() {
    if (AdManager* ads = AdManager::Instance()) ads->PlayNative();
}

// The world's own camera comes first; the engine's main camera is used when there is no world or
// its camera reference is empty. Callers check the result for null.
engine::Camera* MainCamera() {
    SystemManager* world = SystemManager::Instance();
    engine::Camera* cam = world ? world->m_Camera.get() : nullptr;
    return cam ? cam : engine::Camera::main();
}

// A far clip set from a button: through the settings panel when it exists, so the shown distance and
// the one the main loop keeps follow it; else on the camera and the kept distance directly.
void SetFarClip(float far) {
    if (SystemSettingManager* panel = SystemSettingManager::Instance()) {
        panel->SetFarClip(far);
        return;
    }
    // Without the panel, the kept distance is stored even when there is no camera to change,
    // because the two writes do not depend on each other.
    if (engine::Camera* cam = MainCamera()) cam->farClipPlane = far;
    SystemManager::DisplayDistance = far;
}

// The sun's height and its nine directions of the shadow-angle button, in radians.
constexpr float kShadowHeight = 0.5787511f;
// The position in this list is the number shown on the button, so the order here is the order in
// which the light turns. Entry 1, 0.3490658 radians, comes out as 20 degrees.
constexpr float kShadowDirections[] = {-0.3351032f, 0.3490658f, 1.0471976f, 1.7453293f, 2.4434609f,
                                       3.1415927f,  4.1887903f, 4.8869219f, 5.5850534f};
// Must equal the number of entries in kShadowDirections: NextShadowIndex wraps at this value and
// ShadowAngle indexes the array with the result, without a further check.
constexpr int kShadowSteps = 9;
// 180 divided by pi. The light's Euler angles are given in degrees, while the constants above are
// radians.
constexpr float kDegreesPerRadian = 57.29577951308232f;

// Indexed directly by the dropdown's choice, so the order must match the dropdown's options:
// choice 2 sets 100.
constexpr float kFarChoices[] = {50, 70, 100, 140, 210};
// The stops of the nearer and farther buttons. They must stay in ascending order, and the loops in
// FarClipNearer and FarClipFarther have the last index, 5, written into them. The last stop, 280,
// is not among the dropdown's choices.
constexpr float kFarSteps[] = {50, 70, 100, 140, 210, 280};

// Both limits are inclusive. SteppedCameraSpeed refuses a step that would pass them instead of
// clamping it.
constexpr float kCameraSpeedMin = 0.01f;
constexpr float kCameraSpeedMax = 1;

// Gives null when the object and its children hold no text, so callers check before writing to it.
engine::Text* FirstTextOf(const engine::GameObject& go) {
    return go.GetComponentInChildren<engine::Text>(true);
}

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, since an empty one matches at every
// position and the loop would not end.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Flips the object's own active flag, not the state it inherits from its parents. An empty
// reference is ignored.
void Toggle(const engine::Ref<engine::GameObject>& go) {
    if (engine::GameObject* g = go.get()) g->SetActive(!g->activeSelf());
}

}  // namespace

void ButtonSetting::ReflectPanels(engine::Reflector<ButtonSetting>& r) {
    using B = ButtonSetting;
    // Registers the handlers under their names as strings. The strings must keep their exact
    // spelling, odd ones such as OnSystenSetting included, for anything that looks a handler up by
    // name. Helpers that take a member pointer or only compute a value, such as SwitchGroup,
    // WarpTo and FarClipNearer, are left out.
    r.method("OnClickBack", &B::OnClickBack)
        .method("OnClickSystem", &B::OnClickSystem)
        .method("OnClickGameSetting", &B::OnClickGameSetting)
        .method("OnClickStatus", &B::OnClickStatus)
        .method("OnClickTrophy", &B::OnClickTrophy)
        .method("OnDropdownChanged_CameraFar", &B::OnDropdownChanged_CameraFar)
        .method("OnClick_FarNear", &B::OnClick_FarNear)
        .method("OnClick_FarAway", &B::OnClick_FarAway)
        .method("OnClickNextTime", &B::OnClickNextTime)
        .method("OnClick_StudentsMinus", &B::OnClick_StudentsMinus)
        .method("OnClick_StudentsPlus", &B::OnClick_StudentsPlus)
        .method("OnClick_CharaOFF", &B::OnClick_CharaOFF)
        .method("OnClick_CharaBoysOFF", &B::OnClick_CharaBoysOFF)
        .method("OnClick_CharaGirlsOFF", &B::OnClick_CharaGirlsOFF)
        .method("OnClick_CharaTeacherOFF", &B::OnClick_CharaTeacherOFF)
        .method("OnClick_CharaClerkOFF", &B::OnClick_CharaClerkOFF)
        .method("OnClick_CharaPoliceOFF", &B::OnClick_CharaPoliceOFF)
        .method("CharaEnemyOFF", &B::CharaEnemyOFF)
        .method("OnClick_CarOFF", &B::OnClick_CarOFF)
        .method("ButtonTextReplaceONOFF", &B::ButtonTextReplaceONOFF)
        .method("OnClick_CarRepair", &B::OnClick_CarRepair)
        .method("ButtonCloseRadar", &B::ButtonCloseRadar)
        .method("ButtonChangeLanguage", &B::ButtonChangeLanguage)
        .method("ButtonHelp", &B::ButtonHelp)
        .method("Help_PrevPage", &B::Help_PrevPage)
        .method("Help_NextPage", &B::Help_NextPage)
        .method("CloseThisWindow_AndShowRig", &B::CloseThisWindow_AndShowRig)
        .method("ButtonBackToTitleOnSystenSetting", &B::ButtonBackToTitleOnSystenSetting)
        .method("TestMeshMachi", &B::TestMeshMachi)
        .method("TestMeshSchool", &B::TestMeshSchool)
        .method("ShadowAngle", &B::ShadowAngle)
        .method("Button_CameraXSpeedSet", &B::Button_CameraXSpeedSet)
        .method("Button_CameraYSpeedSet", &B::Button_CameraYSpeedSet)
        .method("Button_CameraSpeedReset", &B::Button_CameraSpeedReset)
        .method("OnClickWarpSchlGate", &B::OnClickWarpSchlGate)
        .method("OnClickWarpSchlEntrance", &B::OnClickWarpSchlEntrance)
        .method("OnClickWarpSchl2F", &B::OnClickWarpSchl2F)
        .method("OnClickWarpSchl3F", &B::OnClickWarpSchl3F)
        .method("OnClickWarpSchlOkujou", &B::OnClickWarpSchlOkujou)
        .method("OnClickWarpSchlGym", &B::OnClickWarpSchlGym)
        .method("OnClickWarpSchlGround", &B::OnClickWarpSchlGround)
        .method("OnClickWarpSchlPool", &B::OnClickWarpSchlPool)
        .method("OnClickWarpConvenienceStore", &B::OnClickWarpConvenienceStore)
        .method("OnClickWarpHome", &B::OnClickWarpHome)
        .method("OnClickWarpHomeBoy", &B::OnClickWarpHomeBoy)
        .method("OnClickWarpCafe1", &B::OnClickWarpCafe1)
        .method("OnClickWarpCakeShop", &B::OnClickWarpCakeShop)
        .method("OnClickWarpTavrekCorporation", &B::OnClickWarpTavrekCorporation)
        .method("OnClickWarpHospital", &B::OnClickWarpHospital)
        .method("OnClickWarpKoban", &B::OnClickWarpKoban)
        .method("OnClickWarpSushi", &B::OnClickWarpSushi)
        .method("OnClickWarpPark1", &B::OnClickWarpPark1)
        .method("OnClickWarpYuenchi", &B::OnClickWarpYuenchi)
        .method("OnClickWarpTekkoujo", &B::OnClickWarpTekkoujo)
        .method("OnClickWarpCarRepairShop", &B::OnClickWarpCarRepairShop)
        .method("OnClickWarpHarbor", &B::OnClickWarpHarbor)
        .method("OnClickWarpChapel", &B::OnClickWarpChapel)
        .method("OnClickWarpMomogumi", &B::OnClickWarpMomogumi)
        .method("OnClickWarpYuhodo", &B::OnClickWarpYuhodo)
        .method("OnClickWarpJinja", &B::OnClickWarpJinja);
}

// ---- Menus ----

void ButtonSetting::OnClickBack() {
    PlayButtonSound();
    // The volumes are stored below even when there is no world to step back in.
    if (SystemManager* world = World("OnClickBack")) world->SettingBack();
    StoreVolumes();
}

void ButtonSetting::OnClickSystem() {
    PlayButtonSound();
    if (SystemManager* world = World("OnClickSystem")) world->ShowSystemSetting();
}

// Only the opening of the menu needs the world; storing the volumes, hiding the system message and
// requesting the native ad happen without it too.
void ButtonSetting::OnClickGameSetting() {
    PlayButtonSound();
    if (SystemManager* world = World("OnClickGameSetting")) world->ShowGameSetting();
    StoreVolumes();
    HideSystemMessage();
    RequestNativeAd();
}

void ButtonSetting::OnClickStatus() {
    PlayButtonSound();
    SystemManager* world = World("OnClickStatus");
    // The status panel needs the world's character, so without a world the handler stops here,
    // before the volumes are stored or the message is hidden.
    if (!world) return;
    // The game-setting menu is hidden first, so it is gone even when no status panel is found and
    // only the error is logged.
    world->HideGameSetting();
    if (StatusManager* panel = StatusManager::Instance())
        panel->ShowStatus(world->m_Character.get());
    else
        engine::LogError("ButtonSetting.OnClickStatus: the world has no status panel");
    StoreVolumes();
    HideSystemMessage();
}

void ButtonSetting::OnClickTrophy() {
    PlayButtonSound();
    // Unlike OnClickStatus, this does not stop without a world: the trophy panel takes nothing
    // from it and is shown anyway.
    if (SystemManager* world = World("OnClickTrophy")) world->HideGameSetting();
    if (CanvasTrophyManager* panel = CanvasTrophyManager::Instance()) panel->Show();
    StoreVolumes();
    HideSystemMessage();
    RequestNativeAd();
}

// ---- View distance, clock and crowd ----

float ButtonSetting::FarClipNearer(float far) {
    for (int i = 5; i >= 1; --i)
        if (far >= kFarSteps[i]) return kFarSteps[i - 1];
    return far;
}

// Steps up only from a distance that is exactly on a stop: 100 gives 140, while 90 comes back
// unchanged. The exact comparison works because these whole numbers are represented exactly in a
// float. 280 is not tested, so it stays as the far end.
float ButtonSetting::FarClipFarther(float far) {
    for (int i = 0; i < 5; ++i)
        if (far == kFarSteps[i]) return kFarSteps[i + 1];
    return far;
}

void ButtonSetting::OnDropdownChanged_CameraFar(int choice) {
    PlayButtonSound();
    // A choice outside the list changes nothing, though the button sound has already played. The
    // check keeps the array access below in range.
    if (choice < 0 || choice >= static_cast<int>(std::size(kFarChoices))) return;
    SetFarClip(kFarChoices[choice]);
}

void ButtonSetting::OnClick_FarNear() {
    PlayButtonSound();
    // The step starts from the camera's present far clip, not from the kept distance, so without a
    // camera nothing changes. At the near end SetFarClip is still called, with the same value.
    if (const engine::Camera* cam = MainCamera()) SetFarClip(FarClipNearer(cam->farClipPlane));
}

void ButtonSetting::OnClick_FarAway() {
    PlayButtonSound();
    // The counterpart of OnClick_FarNear. A far clip that is not on a stop is set again unchanged.
    if (const engine::Camera* cam = MainCamera()) SetFarClip(FarClipFarther(cam->farClipPlane));
}

void ButtonSetting::OnClickNextTime() {
    PlayButtonSound();
    SystemManager* world = World("OnClickNextTime");
    if (!world) return;
    // The clock moves first; then the frame count restarts at 0 and the update flag is raised, so
    // both are set after the new time is in place.
    world->NextTime();
    SystemManager::FrameCnt = 0;
    world->AItime_UpdateFlagON();
}

void ButtonSetting::OnClick_StudentsMinus() {
    PlayButtonSound();
    // The new crowd size is worked out by the student manager; this handler keeps no number of its
    // own.
    if (StudentManager* roster = StudentManager::Instance()) roster->StudentsMinus();
}

void ButtonSetting::OnClick_StudentsPlus() {
    PlayButtonSound();
    if (StudentManager* roster = StudentManager::Instance()) roster->StudentsPlus();
}

// ---- Character groups and cars ----

bool ButtonSetting::ButtonTextReplaceONOFF() {
    PlayButtonSound();
    engine::Text* text = FirstTextOf(gameObject());
    if (!text) {
        engine::LogWarning("ButtonSetting.ButtonTextReplaceONOFF: '{}' has no text", gameObject().name());
        // A button without a text reports off, and the callers pass that on to their group.
        return false;
    }
    // A mark in the first place is part of the label, not the group's state.
    const size_t off = text->text.find("关");
    // find gives a byte offset, which is enough here because only "found" and "not at the very
    // start" matter.
    if (off != std::string::npos && off > 0) {
        ReplaceAll(text->text, "关", "开");
        return true;
    }
    ReplaceAll(text->text, "开", "关");
    return false;
}

// Shared by the group buttons: the label is flipped first and its new state goes to the given
// SystemManager method. The state comes from the label, not from the world, so the label must
// start out matching what the world shows.
void ButtonSetting::SwitchGroup(void (SystemManager::*groupSwitch)(bool)) {
    const bool on = ButtonTextReplaceONOFF();
    if (SystemManager* world = World("group button")) (world->*groupSwitch)(on);
}

void ButtonSetting::OnClick_CharaOFF(int) {
    PlayButtonSound();
    SystemManager* world = World("OnClick_CharaOFF");
    if (!world) return;
    // This button only switches off: it reads no label and has no way back on, unlike the group
    // buttons below. The int argument is not used.
    world->CharaOff_MobAll();
    world->CharaOff_OtherMain();
    // The yakuza office's fighters stop too, once the timed events can stop them.
    SystemManager::CallIfThere(YakuzaEventManager::Instance(), "DestroyAI", "ButtonSetting");
}

void ButtonSetting::OnClick_CharaBoysOFF(int) {
    // The sound, the label and the world check are all in SwitchGroup; the group handlers differ
    // only in the method they hand over.
    SwitchGroup(&S::CharaOff_Boys);
}

void ButtonSetting::OnClick_CharaGirlsOFF(int) {
    SwitchGroup(&S::CharaOff_Girls);
}

void ButtonSetting::OnClick_CharaTeacherOFF(int) {
    SwitchGroup(&S::CharaOff_Teachers);
}

void ButtonSetting::OnClick_CharaClerkOFF(int) {
    SwitchGroup(&S::CharaOff_Clerks);
}

void ButtonSetting::OnClick_CharaPoliceOFF(int) {
    SwitchGroup(&S::CharaOff_Police);
}

void ButtonSetting::CharaEnemyOFF() {
    SwitchGroup(&S::CharaOff_Enemy);
}

void ButtonSetting::OnClick_CarOFF(int) {
    const bool on = ButtonTextReplaceONOFF();
    if (SystemManager* world = World("OnClick_CarOFF")) world->CarOff(on);
    // The panel's own flag gets the same value as the world, so the two agree on whether cars are
    // on.
    if (SystemSettingManager* panel = SystemSettingManager::Instance()) panel->CarON = on;
}

void ButtonSetting::OnClick_CarRepair(int car) {
    PlayButtonSound();
    // The argument goes to the car manager as it comes, without a range check here.
    if (CarManager* cars = CarManager::Instance())
        cars->ResetMyCars(car);
    else
        engine::LogWarning("ButtonSetting.OnClick_CarRepair: the world has no car manager");
}

// ---- Radar, language, help, windows ----

void ButtonSetting::ButtonCloseRadar() {
    if (MapCamera* map = MapCamera::Instance()) map->Show(false);
    const SystemManager* world = SystemManager::Instance();
    // Fog is only ever switched on here, and only when the world's FogBU is set. Otherwise the fog
    // setting stays as it was when the radar closes.
    if (world && world->FogBU) engine::RenderSettings::Get().fog = true;
}

void ButtonSetting::ButtonChangeLanguage() {
    PlayButtonSound();
    Localize* texts = Localize::Instance();
    if (!texts) {
        engine::LogError("ButtonSetting.ButtonChangeLanguage: no text service");
        return;
    }
    // Any language other than English turns into English, so an unexpected value is back in the
    // two-language cycle after one click.
    texts->CurrentLanguage = texts->CurrentLanguage == "English" ? "Japanese" : "English";
    if (engine::Text* label = FirstTextOf(gameObject())) label->text = "Language:" + texts->CurrentLanguage;
    // Shown again, every text of the panel looks itself up in the new language.
    engine::GameObject* panel = nullptr;
    // With a world, the panel is the window that holds this button; without one, the title
    // screen's system canvas is taken.
    if (SystemManager::Instance()) {
        panel = WindowOfButton().get();
    } else if (TitleManager* title = TitleManager::Instance()) {
        panel = title->CanvasSystem.get();
    }
    if (panel) {
        // Off and on again in the same call, because an object that is already active would not be
        // enabled anew by SetActive(true) alone.
        panel->SetActive(false);
        panel->SetActive(true);
    }
    if (CanvasUIRedrawManager* redraw = CanvasUIRedrawManager::Instance()) redraw->RedrawUILocalize();
}

void ButtonSetting::ButtonHelp() {
    // Scaled time stops while the player reads; the pages themselves are switched by clicks and do
    // not wait on it.
    engine::Time::setTimeScale(0);
    if (CanvasHelpManager* help = CanvasHelpManager::Instance()) help->Show();
}

void ButtonSetting::Help_PrevPage() {
    if (CanvasHelpManager* help = CanvasHelpManager::Instance()) help->PrevPage();
}

void ButtonSetting::Help_NextPage() {
    if (CanvasHelpManager* help = CanvasHelpManager::Instance()) help->NextPage();
}

void ButtonSetting::CloseThisWindow_AndShowRig() {
    CloseThisWindow();
    // Shows the control canvas again, which CanvasHelpManager::Show had hidden. The window is
    // closed first, and that happens without a world too.
    if (SystemManager* world = World("CloseThisWindow_AndShowRig")) world->SousaCanvasActive(true);
}

void ButtonSetting::ButtonBackToTitleOnSystenSetting() {
    PlayButtonSound();
    if (CanvasBackToTitle* question = CanvasBackToTitle::Instance())
        question->gameObject().SetActive(true);
    else
        engine::LogError("ButtonSetting: the world has no back-to-title question");
}

void ButtonSetting::TestMeshMachi() {
    // Each click flips the mesh object, so a second click restores it.
    if (SystemManager* world = World("TestMeshMachi")) Toggle(world->Mesh_Machi);
}

void ButtonSetting::TestMeshSchool() {
    if (SystemManager* world = World("TestMeshSchool")) Toggle(world->Mesh_School);
}

// Reads the number on the button and returns the next one, wrapping after the last: "3" gives 4
// and "8" gives 0. A text that is not wholly a number, such as "2x" or an empty one, counts as -1
// and so starts at 0.
int ButtonSetting::NextShadowIndex(const std::string& text) {
    int a = -1;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), a);
    // from_chars accepts a leading number and stops at the first other character, so the end
    // pointer is compared as well to reject trailing text.
    if (ec != std::errc() || end != text.data() + text.size()) a = -1;
    const int next = a + 1;
    return next >= kShadowSteps || next < 0 ? 0 : next;
}

void ButtonSetting::ShadowAngle() {
    engine::Text* text = m_text.get();
    if (!text) {
        engine::LogWarning("ButtonSetting.ShadowAngle: '{}' has no angle text", gameObject().name());
        return;
    }
    const int index = NextShadowIndex(text->text);
    const SystemManager* world = SystemManager::Instance();
    // Without a world or a light the sun stays as it is, but the number on the button still moves
    // on.
    if (engine::Light* sun = world ? world->m_light.get() : nullptr)
        sun->transform().setEulerAngles(
            {kShadowHeight * kDegreesPerRadian, kShadowDirections[index] * kDegreesPerRadian, 0});
    text->text = std::to_string(index);
}

// ---- Camera speeds ----

bool ButtonSetting::SteppedCameraSpeed(float stored, float step, float& out) {
    const float next = stored + step;
    // Written as a negated range test so that a NaN, for which both comparisons are false, is
    // refused too.
    if (!(next >= kCameraSpeedMin && next <= kCameraSpeedMax)) return false;
    // Rounding to hundredths keeps small float errors from adding up over many clicks.
    out = std::nearbyint(next * 100.0f) / 100.0f;  // the default rounding takes halves to even
    return true;
}

// Steps one axis from its saved speed. Both saved speeds are read here but written through the
// world's CameraSpeedSet, which takes the pair, so the other axis is passed along unchanged.
void ButtonSetting::SetCameraSpeed(float step, bool xAxis) {
    PlayButtonSound();
    const SaveGameManager* save = SaveGameManager::Instance();
    SystemManager* world = World("Button_CameraSpeedSet");
    if (!save || !world) return;
    float speed = 0;
    // A refused step ends here: the sound has played, but neither speed changes.
    if (!SteppedCameraSpeed(xAxis ? save->CameraSpeedX : save->CameraSpeedY, step, speed)) return;
    if (xAxis)
        world->CameraSpeedSet(speed, save->CameraSpeedY);
    else
        world->CameraSpeedSet(save->CameraSpeedX, speed);
}

void ButtonSetting::Button_CameraXSpeedSet(float step) {
    SetCameraSpeed(step, true);
}

void ButtonSetting::Button_CameraYSpeedSet(float step) {
    SetCameraSpeed(step, false);
}

void ButtonSetting::Button_CameraSpeedReset() {
    PlayButtonSound();
    SystemManager* world = World("Button_CameraSpeedReset");
    const SystemSettingManager* panel = SystemSettingManager::Instance();
    const engine::Toggle* stick = panel ? panel->LookJoyStickToggle.get() : nullptr;
    // Hands over the look-stick toggle's present state and sets no speed itself. A missing panel
    // or toggle counts as off.
    if (world) world->Touch_LookJoySickONOFF(stick && stick->isOn());
}

// ---- The warp list ----

void ButtonSetting::WarpTo(engine::Ref<engine::Transform> SystemManager::*point) {
    PlayButtonSound();
    SystemManager* world = World("OnClickWarp");
    if (!world) return;
    world->Warp((world->*point).get());
    world->SettingBack();
}

// The handlers from here on differ only in the warp point they name. A new destination needs a
// point in SystemManager, a handler like these and an entry in ReflectPanels.
void ButtonSetting::OnClickWarpSchlGate() {
    WarpTo(&S::WarpPointSchlGate);
}
void ButtonSetting::OnClickWarpSchlEntrance() {
    WarpTo(&S::WarpPointSchlEntrance);
}
void ButtonSetting::OnClickWarpSchl2F() {
    WarpTo(&S::WarpPointSchl2F);
}
void ButtonSetting::OnClickWarpSchl3F() {
    WarpTo(&S::WarpPointSchl3F);
}
void ButtonSetting::OnClickWarpSchlOkujou() {
    WarpTo(&S::WarpPointSchlOkujou);
}
void ButtonSetting::OnClickWarpSchlGym() {
    WarpTo(&S::WarpPointSchlGym);
}
void ButtonSetting::OnClickWarpSchlGround() {
    WarpTo(&S::WarpPointSchlGround);
}
void ButtonSetting::OnClickWarpSchlPool() {
    WarpTo(&S::WarpPointSchlPool);
}
void ButtonSetting::OnClickWarpConvenienceStore() {
    WarpTo(&S::WarpPointConvenienceStore);
}
void ButtonSetting::OnClickWarpHome() {
    WarpTo(&S::WarpPointHome);
}
void ButtonSetting::OnClickWarpHomeBoy() {
    WarpTo(&S::WarpPointHomeBoy);
}
void ButtonSetting::OnClickWarpCafe1() {
    WarpTo(&S::WarpPointCafe1);
}
void ButtonSetting::OnClickWarpCakeShop() {
    WarpTo(&S::WarpPointCakeShop);
}
void ButtonSetting::OnClickWarpTavrekCorporation() {
    WarpTo(&S::WarpPointTavrekCorporation);
}
void ButtonSetting::OnClickWarpHospital() {
    WarpTo(&S::WarpPointHospital);
}
void ButtonSetting::OnClickWarpKoban() {
    WarpTo(&S::WarpPointKoban);
}
void ButtonSetting::OnClickWarpSushi() {
    WarpTo(&S::WarpPointSushi);
}
void ButtonSetting::OnClickWarpPark1() {
    WarpTo(&S::WarpPointPark1);
}
void ButtonSetting::OnClickWarpYuenchi() {
    WarpTo(&S::WarpPointYuenchi);
}
void ButtonSetting::OnClickWarpTekkoujo() {
    WarpTo(&S::WarpPointTekkoujo);
}
void ButtonSetting::OnClickWarpCarRepairShop() {
    WarpTo(&S::WarpPointCarRepairShop);
}
void ButtonSetting::OnClickWarpHarbor() {
    WarpTo(&S::WarpPointHarbor);
}
void ButtonSetting::OnClickWarpChapel() {
    WarpTo(&S::WarpPointChapel);
}
void ButtonSetting::OnClickWarpMomogumi() {
    WarpTo(&S::WarpPointMomogumi);
}
void ButtonSetting::OnClickWarpYuhodo() {
    WarpTo(&S::WarpPointYuhodo);
}
void ButtonSetting::OnClickWarpJinja() {
    WarpTo(&S::WarpPointJinja);
}

}  // namespace game
