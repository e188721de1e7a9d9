#include "game/ui/ButtonSetting.h"

#include "engine/core/Log.h"
#include "game/charamake/CharaMakeManager.h"
#include "game/core/FadeManager.h"
#include "game/core/LoadGameManager.h"
#include "game/core/SettingManager.h"
#include "game/core/SoundManager.h"
#include "game/core/StoredSetting.h"
#include "game/ui/AdManager.h"
#include "game/ui/CanvasJoystickManager.h"
#include "game/ui/CanvasPlayVideoAd.h"
#include "game/ui/TitleManager.h"

namespace game {

KV_REGISTER_COMPONENT(ButtonSetting);

void ButtonSetting::Reflect(engine::Reflector<ButtonSetting>& r) {
    r.field("m_text", &ButtonSetting::m_text);
    r.method("PlayButtonSound", &ButtonSetting::PlayButtonSound);
    r.method("PlayButtonSoundEnter", &ButtonSetting::PlayButtonSoundEnter);
    r.method("ButtonShowSystemSettingOnTitle", &ButtonSetting::ButtonShowSystemSettingOnTitle);
    r.method("ButtonAvator", &ButtonSetting::ButtonAvator);
    r.method("Button_ShowCanvasVideoAd", &ButtonSetting::Button_ShowCanvasVideoAd);
    r.method("CanvasJoystickSlide", &ButtonSetting::CanvasJoystickSlide);
    r.method("CanvasJoystickJoy", &ButtonSetting::CanvasJoystickJoy);
    r.method("Button_WindowOnStart", &ButtonSetting::Button_WindowOnStart);
    r.method("Button_PlayAdsWindowOnStart", &ButtonSetting::Button_PlayAdsWindowOnStart);
    r.method("ButtonNewGamePlayAds", &ButtonSetting::ButtonNewGamePlayAds);
    r.method("ButtonLoadGameTitlePlayAds", &ButtonSetting::ButtonLoadGameTitlePlayAds);
    r.method("ButtonLoadGameAvatorPlayAds", &ButtonSetting::ButtonLoadGameAvatorPlayAds);
    r.method("ButtonStart", &ButtonSetting::ButtonStart);
    r.method("ButtonLoad1GameOnTitle", &ButtonSetting::ButtonLoad1GameOnTitle);
    r.method("ButtonStartFromCharaMake", &ButtonSetting::ButtonStartFromCharaMake);
}

namespace {

void FadeTo(const char* scene, float interval) {
    if (FadeManager* fader = FadeManager::Instance()) fader->LoadScene(scene, interval);
}

int VideoAdNum() {
    CanvasPlayVideoAd* window = CanvasPlayVideoAd::Instance();
    return window ? window->num : -1;
}

bool AdsAllowed() {
    AdManager* ads = AdManager::Instance();
    return ads && ads->adSwitch;
}

}  // namespace

void ButtonSetting::PlayButtonSound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySe(kButtonSound);
}

void ButtonSetting::PlayButtonSoundEnter() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySe(kConfirmSound);
}

void ButtonSetting::ButtonShowSystemSettingOnTitle(bool bl) {
    if (TitleManager* title = TitleManager::Instance()) title->ShowSystemSetting(bl);
}

void ButtonSetting::ButtonAvator() {
    PlayButtonSoundEnter();
    FadeTo("CharaMake", 0.5f);
}

bool ButtonSetting::IsVeryFirstStart() {
    SettingManager* settings = SettingManager::Instance();
    return settings && settings->Saved.empty() && !settings->Started;
}

void ButtonSetting::MarkFirstStart() {
    if (!IsVeryFirstStart()) return;
    SettingManager* settings = SettingManager::Instance();
    settings->Started = true;
    StoredSetting::Save("Started", true);
    settings->JoystickSetFlag = true;
}

void ButtonSetting::Button_ShowCanvasVideoAd(int i) {
    if (CanvasPlayVideoAd* window = CanvasPlayVideoAd::Instance()) window->num = i;
    if (i == 0 && IsVeryFirstStart()) {
        if (CanvasJoystickManager* choice = CanvasJoystickManager::Instance())
            choice->Show();
        else
            engine::LogError("ButtonSetting: the control-scheme window is missing");
        return;
    }
    OfferVideoOrStart();
}

void ButtonSetting::OfferVideoOrStart() {
    CanvasPlayVideoAd* window = CanvasPlayVideoAd::Instance();
    if (AdsAllowed() && window) {
        window->Show();
        return;
    }
    Button_WindowOnStart();
}

void ButtonSetting::CanvasJoystickSlide() {
    ChooseControls(false);
}

void ButtonSetting::CanvasJoystickJoy() {
    ChooseControls(true);
}

void ButtonSetting::ChooseControls(bool joystick) {
    if (SettingManager* settings = SettingManager::Instance()) settings->JoystickON = joystick;
    if (CanvasJoystickManager* choice = CanvasJoystickManager::Instance()) choice->Hide();
    OfferVideoOrStart();
}

void ButtonSetting::Button_WindowOnStart() {
    switch (VideoAdNum()) {
        case 2:
            ButtonStartFromCharaMake();
            break;
        case 1:
            ButtonLoad1GameOnTitle();
            break;
        case 0:
            MarkFirstStart();
            ButtonStart();
            break;
        default:
            break;
    }
}

void ButtonSetting::Button_PlayAdsWindowOnStart() {
    switch (VideoAdNum()) {
        case 2:
            ButtonLoadGameAvatorPlayAds();
            break;
        case 1:
            ButtonLoadGameTitlePlayAds();
            break;
        case 0:
            MarkFirstStart();
            ButtonNewGamePlayAds();
            break;
        default:
            break;
    }
}

void ButtonSetting::PlayRewardVideoThen(void (ButtonSetting::*start)()) {
    AdManager* ads = AdManager::Instance();
    if (!ads) return;
    engine::Ref<ButtonSetting> self(this);
    ads->PlayRewardVideo([self, start] {
        if (ButtonSetting* button = self.get()) (button->*start)();
    });
}

void ButtonSetting::ButtonNewGamePlayAds() {
    PlayRewardVideoThen(&ButtonSetting::ButtonStart);
}

void ButtonSetting::ButtonLoadGameTitlePlayAds() {
    PlayRewardVideoThen(&ButtonSetting::ButtonLoad1GameOnTitle);
}

void ButtonSetting::ButtonLoadGameAvatorPlayAds() {
    PlayRewardVideoThen(&ButtonSetting::ButtonStartFromCharaMake);
}

void ButtonSetting::ButtonStart() {
    if (LoadGameManager* request = LoadGameManager::Instance()) request->LoadFlag = false;
    PlayButtonSoundEnter();
    FadeTo("LoadGameLaunch", 0.5f);
}

void ButtonSetting::ButtonLoad1GameOnTitle() {
    PlayButtonSoundEnter();
    if (LoadGameManager* request = LoadGameManager::Instance()) {
        request->LoadSlot = 0;
        request->LoadFlag = true;
    }
    FadeTo("LoadGameLaunch", 1.0f);
}

void ButtonSetting::ButtonStartFromCharaMake() {
    if (LoadGameManager* request = LoadGameManager::Instance()) request->LoadFlag = true;
    PlayButtonSoundEnter();
    if (CharaMakeManager* maker = CharaMakeManager::Instance()) {
        maker->Save(0);
        maker->Save(1);
        maker->Save();
        maker->MakeRig_Ready();
    } else {
        engine::LogError("ButtonSetting: the character maker is missing; the avatars are not stored");
    }
    FadeTo("Launch", 0.5f);
}

}  // namespace game
