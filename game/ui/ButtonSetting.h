#pragma once
// The handler component of the interface buttons: the title's start buttons (new-game, load and maker
// starts, the first-start control-scheme choice, the video-ad window), the resolution levels, the
// reward-video unlocks and the revive offer, the links to web pages, and the buttons of the in-game
// panels (ButtonSettingPanels.cpp): menus, view distance, groups, cars, language, help, shadow angle,
// camera speeds and the warp list.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/Value.h"
#include "engine/ui/Text.h"
#include "game/ui/CanvasAdsUnlockManager.h"

namespace game {

class SystemManager;

class ButtonSetting : public engine::Component {
    KV_COMPONENT(ButtonSetting, engine::Component)
public:
    static void Reflect(engine::Reflector<ButtonSetting>& r);

    static constexpr const char* kButtonSound = "itemmodesem";
    static constexpr const char* kConfirmSound = "se_button_enter";

    void PlayButtonSound();
    void PlayButtonSoundEnter();

    void ButtonShowSystemSettingOnTitle(bool bl);
    void ButtonAvator();
    // i: 0 new game, 1 load the saved game, 2 start from the character maker.
    void Button_ShowCanvasVideoAd(int i);
    void CanvasJoystickSlide();
    void CanvasJoystickJoy();
    void Button_WindowOnStart();
    void Button_PlayAdsWindowOnStart();
    void ButtonNewGamePlayAds();
    void ButtonLoadGameTitlePlayAds();
    void ButtonLoadGameAvatorPlayAds();
    void ButtonStart();
    void ButtonLoad1GameOnTitle();
    void ButtonStartFromCharaMake();

    // reso: a level's screen width (800, 1024, 1280, 1920).
    void SetResolution(int reso);
    // Hides the canvas that carries this button.
    void CloseThisWindow();
    void ButtonTitle();
    void OnClickCharaChange(int cnum);

    // The character maker's tab buttons: each opens its list and highlights its tab.
    void ButtonChangeCloth();
    void ButtonChangeHair();
    void ButtonChangeGlasses();
    void ButtonChangeAcce();
    void ButtonChangeEye();
    // The character maker's list buttons (a call by name with an item number reaches these; one
    // without reaches the tab buttons above).
    void ButtonChangeCloth(int i);
    void ButtonChangeHair(int i);
    void ButtonChangeGlasses(int i);
    void ButtonChangeHairAcce(int i);
    // The maker's other buttons: the face, eye colour, colour, material, pattern and gender buttons, and
    // the way back to the title (both avatars stored).
    void ButtonChangeFace();
    void ButtonChangeEyeMate(int i);
    void ButtonChangeColor(int i);
    void ButtonChangeEditingMaterial(int i);
    void ButtonChangeUVOffset();
    void ButtonChangeGender();
    void ButtonTitleOnCharaMake();

    // Reward videos: a playable body, the revive after death and the maker's locked parts.
    void ButtonShowUnlockCharaChange(int cnum);
    void ButtonPlayMovieAndUnLock();
    void ButtonPlayMovieAndRespawn();
    void ButtonBackToTitleOnCanvasPlayAds();
    void ButtonShowUnlockCloth(int i);
    void ButtonShowUnlockHair(int i);
    void ButtonShowUnlockGlasses(int i);
    void ButtonShowUnlockAcce(int i);
    void ButtonUnlock();

    // Links.
    void ButtonOpenURL(const std::string& url);
    void ButtonReview();
    // url: the report page's address, which the game's identifier, version and language follow.
    void ButtonOpenURLBugReport(const std::string& url);

    // ---- The in-game panels (ButtonSettingPanels.cpp) ----
    void OnClickBack();
    void OnClickSystem();
    void OnClickGameSetting();
    void OnClickStatus();
    void OnClickTrophy();
    // choice 0..4: far clip 50, 70, 100, 140, 210.
    void OnDropdownChanged_CameraFar(int choice);
    void OnClick_FarNear();
    void OnClick_FarAway();
    void OnClickNextTime();
    void OnClick_StudentsMinus();
    void OnClick_StudentsPlus();
    void OnClick_CharaOFF(int cnum);
    void OnClick_CharaBoysOFF(int cnum);
    void OnClick_CharaGirlsOFF(int cnum);
    void OnClick_CharaTeacherOFF(int cnum);
    void OnClick_CharaClerkOFF(int cnum);
    void OnClick_CharaPoliceOFF(int cnum);
    void CharaEnemyOFF();
    void OnClick_CarOFF(int cnum);
    // Flips the group mark of the button's text ("开" on, "关" off) and answers the new state.
    bool ButtonTextReplaceONOFF();
    void OnClick_CarRepair(int car);
    void ButtonCloseRadar();
    void ButtonChangeLanguage();
    void ButtonHelp();
    void Help_PrevPage();
    void Help_NextPage();
    void CloseThisWindow_AndShowRig();
    void ButtonBackToTitleOnSystenSetting();
    void TestMeshMachi();
    void TestMeshSchool();
    // Turns the sun to the next of nine directions; the index is kept in m_text.
    void ShadowAngle();
    void Button_CameraXSpeedSet(float step);
    void Button_CameraYSpeedSet(float step);
    void Button_CameraSpeedReset();
    // The camera speed after a step, rounded to two decimals (halves to even); false when it would
    // leave 0.01..1.
    static bool SteppedCameraSpeed(float stored, float step, float& out);
    // The next far clip one step nearer or farther (OnClick_FarNear, OnClick_FarAway).
    static float FarClipNearer(float far);
    static float FarClipFarther(float far);
    // The shadow-angle index after the one the text holds (0 for a text that is not a whole number).
    static int NextShadowIndex(const std::string& text);

    void OnClickWarpSchlGate();
    void OnClickWarpSchlEntrance();
    void OnClickWarpSchl2F();
    void OnClickWarpSchl3F();
    void OnClickWarpSchlOkujou();
    void OnClickWarpSchlGym();
    void OnClickWarpSchlGround();
    void OnClickWarpSchlPool();
    void OnClickWarpConvenienceStore();
    void OnClickWarpHome();
    void OnClickWarpHomeBoy();
    void OnClickWarpCafe1();
    void OnClickWarpCakeShop();
    void OnClickWarpTavrekCorporation();
    void OnClickWarpHospital();
    void OnClickWarpKoban();
    void OnClickWarpSushi();
    void OnClickWarpPark1();
    void OnClickWarpYuenchi();
    void OnClickWarpTekkoujo();
    void OnClickWarpCarRepairShop();
    void OnClickWarpHarbor();
    void OnClickWarpChapel();
    void OnClickWarpMomogumi();
    void OnClickWarpYuhodo();
    void OnClickWarpJinja();
    static void ReflectPanels(engine::Reflector<ButtonSetting>& r);

    // The game's page in the store: this address followed by the application's identifier.
    static constexpr const char* kStorePage = "https://play.google.com/store/apps/details?id=";
    // The report page's address with the game's facts appended.
    static std::string BugReportAddress(const std::string& url);

    // The very first start (nothing saved, not started before): marks it and stores "Started".
    static void MarkFirstStart();
    static bool IsVeryFirstStart();

    engine::Ref<engine::Text> m_text;

private:
    // A warp button: the sound, the warp to the world manager's point, then back to play.
    void WarpTo(engine::Ref<engine::Transform> SystemManager::*point);
    // A group button: the mark flipped and the new state given to the group switch.
    void SwitchGroup(void (SystemManager::*groupSwitch)(bool));
    void SetCameraSpeed(float step, bool xAxis);
    // Offers the maker's unlock panel for a locked part, else picks the part.
    void ShowUnlockOrChange(CanvasAdsUnlockManager::Type type, int i, bool locked);
    // The list-button action of a maker list: the sound, a log line and the maker's change.
    static void ChangeMakerItem(CanvasAdsUnlockManager::Type type, int i);
    // The world manager's operations are reached by name.
    static void CallWorldManager(std::string_view method, const engine::Value& arg = {});
    engine::Ref<engine::GameObject> WindowOfButton() const;
    // The first start's control scheme: true the on-screen joystick, false slide control.
    void ChooseControls(bool joystick);
    // The video-ad window when the host allows it, else the start without a video.
    void OfferVideoOrStart();
    // Runs a start after a reward video, if this button still exists then.
    void PlayRewardVideoThen(void (ButtonSetting::*start)());
};

}  // namespace game
