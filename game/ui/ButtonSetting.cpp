/*
 * Turns button presses into calls on the game's manager singletons: scene starts, character-maker
 * edits, reward-video unlocks and web links. A game start runs in two steps:
 * Button_ShowCanvasVideoAd stores the chosen start in CanvasPlayVideoAd::num, and the window
 * handlers read that number back to run it directly or after a video. A maker part likewise goes
 * through a lock test, then either straight to the change or to an unlock panel whose video
 * callback unlocks and applies it. Managers are looked up at the moment of use, and work done
 * after a video looks its objects up again, because they can vanish meanwhile.
 */
#include "game/ui/ButtonSetting.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/host/Application.h"
#include "engine/ui/Canvas.h"
#include "game/charamake/CharaMakeCanvasManager.h"
#include "game/charamake/CharaMakeManager.h"
#include "game/core/FadeManager.h"
#include "game/core/LoadGameManager.h"
#include "game/core/Localize.h"
#include "game/core/ResolutionManager.h"
#include "game/core/SaveGameManager.h"
#include "game/core/SettingManager.h"
#include "game/core/SoundManager.h"
#include "game/core/StoredSetting.h"
#include "game/core/SystemManager.h"
#include "game/ui/AdManager.h"
#include "game/ui/CanvasGameSettingManager.h"
#include "game/ui/CanvasJoystickManager.h"
#include "game/ui/CanvasPlayVideoAd.h"
#include "game/ui/TitleManager.h"
#include "game/ui/URLManager.h"

namespace game {

KV_REGISTER_COMPONENT(ButtonSetting);

// Handlers are bound to buttons by these strings, so a renamed method must keep its registered
// name or the bindings that use it no longer find it.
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
    r.method("SetResolution", &ButtonSetting::SetResolution);
    r.method("CloseThisWindow", &ButtonSetting::CloseThisWindow);
    r.method("ButtonTitle", &ButtonSetting::ButtonTitle);
    r.method("OnClickCharaChange", &ButtonSetting::OnClickCharaChange);
    using Tab = void (ButtonSetting::*)();
    using Item = void (ButtonSetting::*)(int);
    // ButtonChangeCloth, ButtonChangeHair and ButtonChangeGlasses each exist as two overloads, so
    // a bare member address would be ambiguous; the casts choose one. Each of these names is
    // registered twice, here without an argument and below with an item number.
    r.method("ButtonChangeCloth", static_cast<Tab>(&ButtonSetting::ButtonChangeCloth));
    r.method("ButtonChangeHair", static_cast<Tab>(&ButtonSetting::ButtonChangeHair));
    r.method("ButtonChangeGlasses", static_cast<Tab>(&ButtonSetting::ButtonChangeGlasses));
    r.method("ButtonChangeAcce", &ButtonSetting::ButtonChangeAcce);
    r.method("ButtonChangeEye", &ButtonSetting::ButtonChangeEye);
    r.method("ButtonChangeCloth", static_cast<Item>(&ButtonSetting::ButtonChangeCloth));
    r.method("ButtonChangeHair", static_cast<Item>(&ButtonSetting::ButtonChangeHair));
    r.method("ButtonChangeGlasses", static_cast<Item>(&ButtonSetting::ButtonChangeGlasses));
    r.method("ButtonChangeHairAcce", &ButtonSetting::ButtonChangeHairAcce);
    r.method("ButtonChangeFace", &ButtonSetting::ButtonChangeFace);
    r.method("ButtonChangeEyeMate", &ButtonSetting::ButtonChangeEyeMate);
    r.method("ButtonChangeColor", &ButtonSetting::ButtonChangeColor);
    r.method("ButtonChangeEditingMaterial", &ButtonSetting::ButtonChangeEditingMaterial);
    r.method("ButtonChangeUVOffset", &ButtonSetting::ButtonChangeUVOffset);
    r.method("ButtonChangeGender", &ButtonSetting::ButtonChangeGender);
    r.method("ButtonTitleOnCharaMake", &ButtonSetting::ButtonTitleOnCharaMake);
    r.method("ButtonShowUnlockCharaChange", &ButtonSetting::ButtonShowUnlockCharaChange);
    r.method("ButtonPlayMovieAndUnLock", &ButtonSetting::ButtonPlayMovieAndUnLock);
    r.method("ButtonPlayMovieAndRespawn", &ButtonSetting::ButtonPlayMovieAndRespawn);
    r.method("ButtonBackToTitleOnCanvasPlayAds", &ButtonSetting::ButtonBackToTitleOnCanvasPlayAds);
    r.method("ButtonShowUnlockCloth", &ButtonSetting::ButtonShowUnlockCloth);
    r.method("ButtonShowUnlockHair", &ButtonSetting::ButtonShowUnlockHair);
    r.method("ButtonShowUnlockGlasses", &ButtonSetting::ButtonShowUnlockGlasses);
    r.method("ButtonShowUnlockAcce", &ButtonSetting::ButtonShowUnlockAcce);
    r.method("ButtonUnlock", &ButtonSetting::ButtonUnlock);
    r.method("ButtonOpenURL", &ButtonSetting::ButtonOpenURL);
    r.method("ButtonReview", &ButtonSetting::ButtonReview);
    r.method("ButtonOpenURLBugReport", &ButtonSetting::ButtonOpenURLBugReport);
    // The in-game panel handlers add themselves to the same reflector, so a button can bind to
    // either set through this one component.
    ReflectPanels(r);
}

namespace {

void FadeTo(const char* scene, float interval) {
    if (FadeManager* fader = FadeManager::Instance()) fader->LoadScene(scene, interval);
}

// Reads back the start chosen in Button_ShowCanvasVideoAd. The -1 for a missing window matches no
// case in the start switches, so it starts nothing.
int VideoAdNum() {
    CanvasPlayVideoAd* window = CanvasPlayVideoAd::Instance();
    return window ? window->num : -1;
}

// A missing ad manager counts as ads switched off, which sends OfferVideoOrStart down the path
// without a video.
bool AdsAllowed() {
    AdManager* ads = AdManager::Instance();
    return ads && ads->adSwitch;
}

void PlaySe(const char* clip) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySe(clip);
}

// Takes a reference, not a pointer, because video callbacks hold it for a while; if the window is
// gone by then, there is nothing to switch.
void SetShown(const engine::Ref<engine::GameObject>& window, bool shown) {
    if (engine::GameObject* go = window.get()) go->SetActive(shown);
}

// Guards the index into Unlock_Chara: 0 up to kCharaCount - 1 passes, and anything else, negatives
// included, is logged and refused.
bool ValidBody(int cnum) {
    if (cnum >= 0 && static_cast<size_t>(cnum) < SaveGameManager::kCharaCount) return true;
    engine::LogError("ButtonSetting: no playable body {}", cnum);
    return false;
}

// Percent-encodes everything but the unreserved characters, so host facts cannot change the address.
std::string EncodeQueryValue(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // The byte must be unsigned: with a signed char, a UTF-8 byte such as 0xE3 would be
    // sign-extended and print as FFFFFFE3 instead of E3.
    for (const unsigned char c : text) {
        // Plain range tests keep the result independent of the C locale, which isalnum would not.
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
            continue;
        }
        // Holds the percent sign, two hex digits and the terminating null. A space, 0x20, becomes
        // %20, so "a b" leaves as "a%20b".
        char escaped[4];
        std::snprintf(escaped, sizeof escaped, "%%%02X", c);
        out += escaped;
    }
    return out;
}

// Gives the word that completes the log lines of ChangeMakerItem and ShowUnlockOrChange; nothing
// is chosen by this text. With no default label, a compiler can warn when a new Type has no case
// here.
const char* TypeName(CanvasAdsUnlockManager::Type type) {
    switch (type) {
        case CanvasAdsUnlockManager::Type::Cloth:
            return "Cloth";
        case CanvasAdsUnlockManager::Type::Face:
            return "Face";
        case CanvasAdsUnlockManager::Type::Hair:
            return "Hair";
        case CanvasAdsUnlockManager::Type::Acce:
            return "Acce";
        case CanvasAdsUnlockManager::Type::Glasses:
            return "Glasses";
        case CanvasAdsUnlockManager::Type::CharaChange:
            return "CharaChange";
    }
    return "?";
}

// Logs the failure under the handler's name, so a caller needs only a null check and an early
// return.
CharaMakeManager* Maker(const char* handler) {
    CharaMakeManager* maker = CharaMakeManager::Instance();
    if (!maker) engine::LogError("ButtonSetting.{}: the character maker is missing", handler);
    return maker;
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

// Both conditions must hold: no save in the list and the Started flag not yet set. Missing
// settings count as not the first start, so the control-scheme choice is skipped.
bool ButtonSetting::IsVeryFirstStart() {
    SettingManager* settings = SettingManager::Instance();
    return settings && settings->Saved.empty() && !settings->Started;
}

// Does its own check, so callers may call it before any new game. Setting Started makes
// IsVeryFirstStart false, which is why a second call changes nothing.
void ButtonSetting::MarkFirstStart() {
    if (!IsVeryFirstStart()) return;
    SettingManager* settings = SettingManager::Instance();
    settings->Started = true;
    StoredSetting::Save("Started", true);
    settings->JoystickSetFlag = true;
}

void ButtonSetting::Button_ShowCanvasVideoAd(int i) {
    // Written before anything else, because the later handlers learn the chosen start only from
    // this number. With i = 1, Button_WindowOnStart ends in ButtonLoad1GameOnTitle, and
    // Button_PlayAdsWindowOnStart reaches the same start after a video.
    if (CanvasPlayVideoAd* window = CanvasPlayVideoAd::Instance()) window->num = i;
    // Only a new game can ask for the control scheme. The flow then pauses here, and
    // ChooseControls picks it up again by calling OfferVideoOrStart.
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
        // Showing the window ends this call. The start itself is left to Button_WindowOnStart or
        // Button_PlayAdsWindowOnStart, which read the number stored earlier.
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

// Started is not marked here but in the start handlers. While nothing is saved, a player who
// chooses a scheme and then does not go on to a start is therefore asked again at the next new
// game.
void ButtonSetting::ChooseControls(bool joystick) {
    if (SettingManager* settings = SettingManager::Instance()) settings->JoystickON = joystick;
    if (CanvasJoystickManager* choice = CanvasJoystickManager::Instance()) choice->Hide();
    OfferVideoOrStart();
}

// Runs the stored start without a video: 0 new game, 1 saved game, 2 from the character maker. Any
// other number does nothing.
void ButtonSetting::Button_WindowOnStart() {
    switch (VideoAdNum()) {
        case 2:
            ButtonStartFromCharaMake();
            break;
        case 1:
            ButtonLoad1GameOnTitle();
            break;
        case 0:
            // Marked before the start, while the first-start condition can still be tested; on
            // later new games this passes through without effect.
            MarkFirstStart();
            ButtonStart();
            break;
        default:
            break;
    }
}

// The same choice as Button_WindowOnStart, with a reward video in front of each start. The numbers
// in both switches must stay in step.
void ButtonSetting::Button_PlayAdsWindowOnStart() {
    switch (VideoAdNum()) {
        case 2:
            ButtonLoadGameAvatorPlayAds();
            break;
        case 1:
            ButtonLoadGameTitlePlayAds();
            break;
        case 0:
            // The mark is set at the press and does not wait for the video's callback, so the
            // first start counts as made even if that callback never runs.
            MarkFirstStart();
            ButtonNewGamePlayAds();
            break;
        default:
            break;
    }
}

// The member pointer names the start to run, which lets the three video handlers share one path.
// Without an ad manager the start does not run.
void ButtonSetting::PlayRewardVideoThen(void (ButtonSetting::*start)()) {
    AdManager* ads = AdManager::Instance();
    if (!ads) return;
    // The callback holds a reference instead of this, since the button may be destroyed while the
    // video plays and a raw pointer would then dangle.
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

// Shares its target scene with ButtonLoad1GameOnTitle; LoadFlag is what tells the two apart. It is
// cleared here so that a request left by an earlier load does not carry over into a new game.
void ButtonSetting::ButtonStart() {
    if (LoadGameManager* request = LoadGameManager::Instance()) request->LoadFlag = false;
    PlayButtonSoundEnter();
    FadeTo("LoadGameLaunch", 0.5f);
}

void ButtonSetting::ButtonLoad1GameOnTitle() {
    PlayButtonSoundEnter();
    // Slot and flag are set before the fade begins, so both are in place by the time the next
    // scene loads.
    if (LoadGameManager* request = LoadGameManager::Instance()) {
        request->LoadSlot = 0;
        request->LoadFlag = true;
    }
    FadeTo("LoadGameLaunch", 1.0f);
}

void ButtonSetting::ButtonStartFromCharaMake() {
    // Sets only the flag; LoadSlot keeps whatever value it had, unlike in ButtonLoad1GameOnTitle,
    // which sets it to 0.
    if (LoadGameManager* request = LoadGameManager::Instance()) request->LoadFlag = true;
    PlayButtonSoundEnter();
    if (CharaMakeManager* maker = CharaMakeManager::Instance()) {
        // An avatar not shown this visit is loaded first, so his stored record is kept.
        maker->LoadUnshownAvatars();
        maker->Save(0);
        maker->Save(1);
        maker->Save();
        maker->MakeRig_Ready();
    } else {
        engine::LogError("ButtonSetting: the character maker is missing; the avatars are not stored");
    }
    // Runs with or without a maker: a missing one costs the storing of the avatars, not the start.
    FadeTo("Launch", 0.5f);
}

void ButtonSetting::SetResolution(int reso) {
    PlayButtonSound();
    if (ResolutionManager* resolution = ResolutionManager::Instance())
        resolution->SetResolution(reso);
    else
        engine::LogError("ButtonSetting.SetResolution: no resolution panel");
}

// Finds the canvas by walking up the parents and returns its object as a reference, so a video
// callback can keep it without keeping the button. The result is empty when the button sits on no
// canvas.
engine::Ref<engine::GameObject> ButtonSetting::WindowOfButton() const {
    engine::Canvas* canvas = GetComponentInParent<engine::Canvas>();
    if (!canvas) return {};
    return engine::Ref<engine::GameObject>(&canvas->gameObject());
}

// The canvas is deactivated, not destroyed, so it can be shown again later.
// ButtonBackToTitleOnCanvasPlayAds relies on being able to carry on after this call.
void ButtonSetting::CloseThisWindow() {
    const engine::Ref<engine::GameObject> window = WindowOfButton();
    if (!window) {
        engine::LogWarning("ButtonSetting.CloseThisWindow: '{}' is on no canvas", gameObject().name());
        return;
    }
    SetShown(window, false);
}

// The method is found by its name at run time, so the compiler does not catch a misspelt or
// renamed operation. Being static, it can also be called from video callbacks that hold no button.
void ButtonSetting::CallWorldManager(std::string_view method, const engine::Value& arg) {
    SystemManager* world = SystemManager::Instance();
    if (!world) {
        engine::LogError("ButtonSetting: no world manager for {}", method);
        return;
    }
    world->gameObject().SendMessage(method, arg);
}

void ButtonSetting::ButtonTitle() {
    PlayButtonSoundEnter();
    CallWorldManager("Title");
}

// Also the path for an already unlocked body in ButtonShowUnlockCharaChange, which has checked the
// range of cnum before it calls.
void ButtonSetting::OnClickCharaChange(int cnum) {
    PlayButtonSoundEnter();
    CallWorldManager("ChangeSelectCharacter", cnum);
    if (CanvasGameSettingManager* panel = CanvasGameSettingManager::Instance()) panel->SelectCharacter(cnum);
}

// The common end of three paths: a list button, a part found unlocked, and a part just unlocked by
// a video. It is static so that the callback in ButtonUnlock can use it after the button is gone.
void ButtonSetting::ChangeMakerItem(CanvasAdsUnlockManager::Type type, int i) {
    PlaySe(kButtonSound);
    engine::LogInfo("ButtonChange{} {}", TypeName(type), i);
    CharaMakeManager* maker = Maker("ButtonChange");
    if (!maker) return;
    // The maker dresses the avatar, then the screens move the item's highlight.
    CharaMakeCanvasManager* screens = CharaMakeCanvasManager::Instance();
    // The maker must exist, but the screens are optional: without them the avatar still changes
    // and only the highlight stays where it was.
    switch (type) {
        case CanvasAdsUnlockManager::Type::Cloth:
            maker->ChangeClothing(i, false);
            if (screens) screens->ChangeClothing(i);
            break;
        case CanvasAdsUnlockManager::Type::Hair:
            maker->ChangeHair(i, true);
            if (screens) screens->ChangeHair(i);
            break;
        case CanvasAdsUnlockManager::Type::Glasses:
            maker->ChangeGlasses(i);
            if (screens) screens->ChangeGlasses(i);
            break;
        case CanvasAdsUnlockManager::Type::Acce:
            maker->ChangeHairAcce(i);
            if (screens) screens->ChangeAcce(i);
            break;
        // Face and CharaChange have no list handled here; a call with either plays the sound,
        // writes the log line and changes nothing.
        default:
            break;
    }
}

void ButtonSetting::ButtonChangeFace() {
    PlayButtonSound();
    if (CharaMakeManager* maker = Maker("ButtonChangeFace")) maker->ChangeFace(-1);
}

void ButtonSetting::ButtonChangeEyeMate(int i) {
    PlayButtonSound();
    engine::LogInfo("Button i={}", i);
    CharaMakeManager* maker = Maker("ButtonChangeEyeMate");
    if (!maker) return;
    maker->ChangeEyeMate(i, true);
    if (CharaMakeCanvasManager* screens = CharaMakeCanvasManager::Instance()) screens->ChangeEye(i);
}

void ButtonSetting::ButtonChangeColor(int i) {
    PlayButtonSound();
    engine::LogInfo("Button i={}", i);
    CharaMakeManager* maker = Maker("ButtonChangeColor");
    if (!maker) return;
    maker->ChangeColor(i, CharaMakeManager::Type::None);
    if (CharaMakeCanvasManager* screens = CharaMakeCanvasManager::Instance()) screens->ChangeColor(i);
}

void ButtonSetting::ButtonChangeEditingMaterial(int i) {
    PlayButtonSound();
    engine::LogInfo("Button i={}", i);
    if (CharaMakeManager* maker = Maker("ButtonChangeEditingMaterial")) maker->ChangeEditingMaterial(i);
}

void ButtonSetting::ButtonChangeUVOffset() {
    PlayButtonSound();
    if (CharaMakeManager* maker = Maker("ButtonChangeUVOffset")) maker->ChangeMaterialUVOffset();
}

void ButtonSetting::ButtonChangeGender() {
    PlayButtonSound();
    CharaMakeManager* maker = Maker("ButtonChangeGender");
    if (!maker) return;
    maker->ChangeGender();
    if (CharaMakeCanvasManager* screens = CharaMakeCanvasManager::Instance()) screens->ChangeGender();
}

void ButtonSetting::ButtonTitleOnCharaMake() {
    PlayButtonSoundEnter();
    CharaMakeManager* maker = Maker("ButtonTitleOnCharaMake");
    if (!maker) return;
    // An avatar not shown this visit is loaded first, so his stored record is kept.
    maker->LoadUnshownAvatars();
    maker->Save(0);
    maker->Save(1);
    FadeTo("Title", 1.0f);
    // The saves above use the maker, so its object may be destroyed only after them.
    engine::Destroy(&maker->gameObject());
}

namespace {

// A tab button: the list's opener, then the tab highlight.
void OpenMakerTab(void (CharaMakeCanvasManager::*show)(), int tab) {
    // The opener arrives as a member pointer, so the tab handlers share the sound, the
    // missing-screens check and the order of steps.
    PlaySe(ButtonSetting::kButtonSound);
    CharaMakeCanvasManager* screens = CharaMakeCanvasManager::Instance();
    if (!screens) {
        engine::LogError("ButtonSetting: the maker's screens are missing for tab {}", tab);
        return;
    }
    (screens->*show)();
    screens->ChangeButton(tab);
}

}  // namespace

// The number goes to ChangeButton and must stay paired with its opener: exchanging 0 and 1, for
// instance, would open the clothes while highlighting the hair tab.
void ButtonSetting::ButtonChangeCloth() { OpenMakerTab(&CharaMakeCanvasManager::ShowCloth, 0); }
void ButtonSetting::ButtonChangeHair() { OpenMakerTab(&CharaMakeCanvasManager::ShowHair, 1); }
void ButtonSetting::ButtonChangeGlasses() { OpenMakerTab(&CharaMakeCanvasManager::ShowGlasses, 2); }
void ButtonSetting::ButtonChangeAcce() { OpenMakerTab(&CharaMakeCanvasManager::ShowAcce, 3); }
void ButtonSetting::ButtonChangeEye() { OpenMakerTab(&CharaMakeCanvasManager::ShowEye, 4); }

// Picks the item without asking whether it is locked; ButtonShowUnlockCloth is the handler that
// tests the lock first. The hair, glasses and accessory versions below work the same way.
void ButtonSetting::ButtonChangeCloth(int i) {
    ChangeMakerItem(CanvasAdsUnlockManager::Type::Cloth, i);
}

void ButtonSetting::ButtonChangeHair(int i) {
    ChangeMakerItem(CanvasAdsUnlockManager::Type::Hair, i);
}

void ButtonSetting::ButtonChangeGlasses(int i) {
    ChangeMakerItem(CanvasAdsUnlockManager::Type::Glasses, i);
}

// Has its own name because ButtonChangeAcce is the tab opener; both deal with the list that
// Type::Acce stands for.
void ButtonSetting::ButtonChangeHairAcce(int i) {
    ChangeMakerItem(CanvasAdsUnlockManager::Type::Acce, i);
}

void ButtonSetting::ButtonShowUnlockCharaChange(int cnum) {
    // Must come before the array access below, which does no range check of its own.
    if (!ValidBody(cnum)) return;
    const SaveGameManager* save = SaveGameManager::Instance();
    if (!save) {
        engine::LogError("ButtonSetting.ButtonShowUnlockCharaChange: no save service");
        return;
    }
    // An unlocked body is selected at once. OnClickCharaChange plays its own sound, which is why
    // the plain button sound comes only after this branch.
    if (save->Unlock_Chara[cnum]) {
        OnClickCharaChange(cnum);
        return;
    }
    PlayButtonSound();
    CanvasAdsUnlockManager* panel = CanvasAdsUnlockManager::Instance();
    if (!panel) {
        engine::LogError("ButtonSetting.ButtonShowUnlockCharaChange: the ad-unlock panel is missing");
        return;
    }
    panel->gameObject().SetActive(true);
    // Tells the panel which body is on offer. ButtonPlayMovieAndUnLock later takes the number from
    // the panel's UnlockNum.
    panel->SetUnlockItem(CanvasAdsUnlockManager::Type::CharaChange, cnum);
}

void ButtonSetting::ButtonPlayMovieAndUnLock() {
    PlayButtonSoundEnter();
    const CanvasAdsUnlockManager* panel = CanvasAdsUnlockManager::Instance();
    SaveGameManager* save = SaveGameManager::Instance();
    AdManager* ads = AdManager::Instance();
    if (!panel || !save || !ads) {
        engine::LogError(
            "ButtonSetting.ButtonPlayMovieAndUnLock: the unlock panel, save service or ad bridge is missing");
        return;
    }
    // Copied at the press, so the callback unlocks the body offered at that moment whatever the
    // panel holds later.
    const int n = panel->UnlockNum;
    // An already unlocked body ends here, so no video is played for something the player has.
    if (!ValidBody(n) || save->Unlock_Chara[n]) return;
    const engine::Ref<engine::GameObject> window = WindowOfButton();
    // Captures the window and the number but not this, so the reward is still granted if the
    // button is destroyed during the video.
    ads->PlayRewardVideo([window, n] {
        SetShown(window, false);
        SaveGameManager* saveNow = SaveGameManager::Instance();
        if (!saveNow) return;
        // The order matters: the flag is set first, then stored, and the menu is redrawn last so
        // that it can show the new state.
        saveNow->Unlock_Chara[n] = true;
        saveNow->SaveUnlockChara();
        if (CanvasGameSettingManager* menu = CanvasGameSettingManager::Instance()) menu->UnlockRedraw();
    });
}

void ButtonSetting::ButtonPlayMovieAndRespawn() {
    AdManager* ads = AdManager::Instance();
    if (!ads) return;
    const engine::Ref<engine::GameObject> window = WindowOfButton();
    // Hides the offer, then sends three messages by name to the world manager, in this order.
    // CallWorldManager finds the manager anew for each one and logs if it is missing.
    ads->PlayRewardVideo([window] {
        SetShown(window, false);
        CallWorldManager("RespawnPlayer");
        CallWorldManager("SousaCanvasActive", true);
        CallWorldManager("CarRepair");
    });
}

// The way out of the revive offer: no video is played and no respawn is sent, only the window
// hidden and the title requested.
void ButtonSetting::ButtonBackToTitleOnCanvasPlayAds() {
    CloseThisWindow();
    ButtonTitle();
}

void ButtonSetting::ShowUnlockOrChange(CanvasAdsUnlockManager::Type type, int i, bool locked) {
    engine::LogInfo("ButtonShowUnlock{} {} locked={}", TypeName(type), i, locked);
    if (!locked) {
        ChangeMakerItem(type, i);
        return;
    }
    PlayButtonSound();
    CharaMakeManager* maker = CharaMakeManager::Instance();
    // Uses the panel attached to the maker, not CanvasAdsUnlockManager::Instance() as the body
    // unlock does. ButtonUnlock reads the same object, so the two must keep using one source.
    engine::GameObject* window = maker ? maker->CanvasPlayMovieUnlock.get() : nullptr;
    CanvasAdsUnlockManager* panel = window ? window->GetComponent<CanvasAdsUnlockManager>() : nullptr;
    // A panel can be found only through a window, so this one test also makes window valid for the
    // lines below.
    if (!panel) {
        engine::LogError("ButtonSetting: the maker's unlock panel is missing");
        return;
    }
    window->SetActive(true);
    panel->SetUnlockItem(type, i);
}

// Clothes are tested for a lock only. Hair, glasses and accessories first ask the maker whether
// they can be changed with the current clothes, and a refusal ends silently, before any sound or
// panel.
void ButtonSetting::ButtonShowUnlockCloth(int i) {
    CharaMakeManager* maker = Maker("ButtonShowUnlockCloth");
    if (!maker) return;
    ShowUnlockOrChange(CanvasAdsUnlockManager::Type::Cloth, i, maker->GetisLockCloth(i));
}

void ButtonSetting::ButtonShowUnlockHair(int i) {
    CharaMakeManager* maker = Maker("ButtonShowUnlockHair");
    if (!maker || !maker->CanChangeHairCloth()) return;
    // For a locked hair 3, the panel is set to Hair and 3; after the video ButtonUnlock calls
    // UnlockHair(3) and then ChangeMakerItem(Hair, 3). If it is not locked, ChangeMakerItem runs
    // at once.
    ShowUnlockOrChange(CanvasAdsUnlockManager::Type::Hair, i, maker->GetisLockHair(i));
}

void ButtonSetting::ButtonShowUnlockGlasses(int i) {
    CharaMakeManager* maker = Maker("ButtonShowUnlockGlasses");
    if (!maker || !maker->CanChangeGlassesCloth()) return;
    ShowUnlockOrChange(CanvasAdsUnlockManager::Type::Glasses, i, maker->GetisLockGlasses(i));
}

void ButtonSetting::ButtonShowUnlockAcce(int i) {
    CharaMakeManager* maker = Maker("ButtonShowUnlockAcce");
    if (!maker || !maker->CanChangeAcceCloth()) return;
    ShowUnlockOrChange(CanvasAdsUnlockManager::Type::Acce, i, maker->GetisLockAcce(i));
}

void ButtonSetting::ButtonUnlock() {
    CharaMakeManager* maker = Maker("ButtonUnlock");
    AdManager* ads = AdManager::Instance();
    if (!maker || !ads) return;
    const engine::Ref<engine::GameObject> window = maker->CanvasPlayMovieUnlock;
    PlayButtonSoundEnter();
    // Only the window reference is captured. The panel and the maker are looked up again after the
    // video, and if either is gone nothing is unlocked.
    ads->PlayRewardVideo([window] {
        engine::GameObject* panelObject = window.get();
        CanvasAdsUnlockManager* panel = panelObject ? panelObject->GetComponent<CanvasAdsUnlockManager>() : nullptr;
        CharaMakeManager* makerNow = CharaMakeManager::Instance();
        if (!panel || !makerNow) return;
        panelObject->SetActive(false);
        // Number and type are both read from the panel inside the callback, so they describe the
        // same offer.
        const int n = panel->UnlockNum;
        switch (panel->Unlocktype) {
            case CanvasAdsUnlockManager::Type::Cloth:
                makerNow->UnlockCloth(n);
                break;
            case CanvasAdsUnlockManager::Type::Acce:
                makerNow->UnlockAcce(n);
                break;
            case CanvasAdsUnlockManager::Type::Glasses:
                makerNow->UnlockGlasses(n);
                break;
            case CanvasAdsUnlockManager::Type::Hair:
                makerNow->UnlockHair(n);
                break;
            // Face and CharaChange are not unlocked through the maker, so the callback leaves
            // before the change below.
            default:
                return;
        }
        // Runs after the unlock, so the part just earned is put on at once and highlighted in its
        // list.
        ChangeMakerItem(panel->Unlocktype, n);
    });
}

// ButtonReview and ButtonOpenURLBugReport end here too, so they share the sound and the missing
// link manager is handled in one place.
void ButtonSetting::ButtonOpenURL(const std::string& url) {
    PlayButtonSoundEnter();
    if (url.empty()) {
        engine::LogWarning("ButtonSetting.ButtonOpenURL: the button has no address");
        return;
    }
    if (URLManager* links = URLManager::Instance()) links->OpenURL(url);
}

// An identifier made of letters, digits and dots passes the encoder unchanged, so it follows the
// store address exactly as it is.
void ButtonSetting::ButtonReview() {
    ButtonOpenURL(kStorePage + EncodeQueryValue(engine::Application::identifier()));
}

// The identifier is appended directly, so url must end where a value belongs. With url ending in
// "?app=", identifier "com.a.b" and version "1.2 b", the result ends in
// "?app=com.a.b&ver=1.2%20b&free=free".
std::string ButtonSetting::BugReportAddress(const std::string& url) {
    std::string address = url + EncodeQueryValue(engine::Application::identifier()) +
                          "&ver=" + EncodeQueryValue(engine::Application::version()) + "&free=free";
    const Localize* texts = Localize::Instance();
    // Tests for the word anywhere in the language name. For other languages, or without a Localize
    // service, the lang parameter is left out.
    if (texts && texts->CurrentLanguage.find("English") != std::string::npos) address += "&lang=eng";
    return address;
}

void ButtonSetting::ButtonOpenURLBugReport(const std::string& url) {
    // Has to be tested before the facts are appended: afterwards the address is never empty, and
    // the check in ButtonOpenURL could not notice a button without one.
    if (url.empty()) {
        engine::LogWarning("ButtonSetting.ButtonOpenURLBugReport: the button has no report address");
        return;
    }
    ButtonOpenURL(BugReportAddress(url));
}

}  // namespace game
