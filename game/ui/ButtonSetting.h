#pragma once
// The handler component of the interface buttons. The title's start buttons live here: the new-game,
// load and maker starts, the first-start control-scheme choice and the video-ad window's buttons.
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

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

    // The very first start (nothing saved, not started before): marks it and stores "Started".
    static void MarkFirstStart();
    static bool IsVeryFirstStart();

    engine::Ref<engine::Text> m_text;

private:
    // The first start's control scheme: true the on-screen joystick, false slide control.
    void ChooseControls(bool joystick);
    // The video-ad window when the host allows it, else the start without a video.
    void OfferVideoOrStart();
    // Runs a start after a reward video, if this button still exists then.
    void PlayRewardVideoThen(void (ButtonSetting::*start)());
};

}  // namespace game
