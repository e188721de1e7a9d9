#pragma once
// The handler component of the interface buttons: the title's start buttons (new-game, load and maker
// starts, the first-start control-scheme choice, the video-ad window), the resolution levels, the
// reward-video unlocks and the revive offer, and the links to web pages.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Value.h"
#include "engine/ui/Text.h"
#include "game/ui/CanvasAdsUnlockManager.h"

namespace game {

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

    // The character maker's list buttons.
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

    // The game's page in the store: this address followed by the application's identifier.
    static constexpr const char* kStorePage = "https://play.google.com/store/apps/details?id=";
    // The report page's address with the game's facts appended.
    static std::string BugReportAddress(const std::string& url);

    // The very first start (nothing saved, not started before): marks it and stores "Started".
    static void MarkFirstStart();
    static bool IsVeryFirstStart();

    engine::Ref<engine::Text> m_text;

private:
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
