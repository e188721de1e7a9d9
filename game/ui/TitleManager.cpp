/*
 * Prepares the title screen and its settings panel. Start loads the volumes, starts the music,
 * resets what earlier play left behind, hides the load button when nothing is saved and updates
 * the ads. ShowSystemSetting fills the sliders on opening and stores language and volumes on
 * closing. Each manager is looked up when needed and its step skipped if absent.
 */
#include "game/ui/TitleManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/host/Application.h"
#include "game/core/DestroyManager.h"
#include "game/core/LoadGameManager.h"
#include "game/core/Localize.h"
#include "game/core/SettingManager.h"
#include "game/core/SoundManager.h"
#include "game/core/StoredSetting.h"
#include "game/core/SystemManager.h"
#include "game/core/SystemSettingManager.h"
#include "game/ui/AdManager.h"

namespace game {

KV_REGISTER_COMPONENT(TitleManager);

void TitleManager::Reflect(engine::Reflector<TitleManager>& r) {
    r.field("LoadButton", &TitleManager::LoadButton);
    r.field("CanvasSystem", &TitleManager::CanvasSystem);
    r.field("Sliders", &TitleManager::Sliders);
    r.field("VerText", &TitleManager::VerText);
    r.field("Canvas1GB", &TitleManager::Canvas1GB);
    r.field("ReviewButton", &TitleManager::ReviewButton);
    r.method("ShowSystemSetting", &TitleManager::ShowSystemSetting);
}

void TitleManager::Awake() {
    instance = engine::Ref<TitleManager>(this);
    if (engine::GameObject* panel = Canvas1GB.get()) panel->SetActive(false);
}

// The size condition makes both index accesses valid. Stored {false, true} gives true; a list with
// a single entry is rejected and counts as nothing saved.
bool TitleManager::AnySaved() {
    std::vector<bool> saved;
    const bool stored =
        StoredSetting::LoadValid("Saved", saved, [](const std::vector<bool>& v) { return v.size() >= 2; });
    return stored && (saved[0] || saved[1]);
}

void TitleManager::Start() {
    if (SoundManager* sound = SoundManager::Instance()) {
        // Volumes are loaded before the music starts, so that it does not begin with values about
        // to be replaced.
        sound->LoadVolumeAll();
        sound->PlayBgm(kTitleMusic);
    }
    // A game left while paused or slowed must not carry its time scale into the title.
    engine::Time::setTimeScale(1);
    if (DestroyManager* holder = DestroyManager::Instance()) holder->DestoryAll();
    if (!AnySaved())
        if (engine::GameObject* button = LoadButton.get()) button->SetActive(false);
    if (engine::Text* version = VerText.get()) version->text = "版本" + engine::Application::version();
    if (LoadGameManager* request = LoadGameManager::Instance()) {
        // Drops a load request from earlier, so that one has to be made anew from here.
        request->LoadFlag = false;
        SettingManager* settings = SettingManager::Instance();
        SystemSettingManager* panel = SystemSettingManager::Instance();
        // The stored memory setting is applied only if the load manager, the settings and the
        // panel all exist.
        if (settings && panel) panel->SetMemorySave(settings->MemorySave);
    }
    AdManager* ads = AdManager::Instance();
    if (ads) {
        ads->AdSwitch();
        ads->FireBtnSwitch();
    }
    // The flag is static and cleared once handled, so one request plays at most one native ad. It
    // is also cleared when there is no ad manager.
    if (SystemManager::requaireNative) {
        if (ads) ads->PlayNative();
        SystemManager::requaireNative = false;
    }
}

void TitleManager::ShowSystemSetting(bool bl) {
    SoundManager* sound = SoundManager::Instance();
    if (bl) {
        if (sound) {
            // Sliders are matched by position: music, effects, voice. With only two sliders the
            // voice volume is not shown, and a fourth is left alone.
            const float volumes[] = {sound->volume.bgm, sound->volume.se, sound->volume.voice};
            for (size_t i = 0; i < Sliders.size() && i < 3; ++i)
                if (engine::Slider* slider = Sliders[i].get()) slider->setValue(volumes[i]);
        }
    } else {
        if (Localize* texts = Localize::Instance()) texts->SaveCurrentLanguage();
        if (sound) sound->SaveVolumeAll();
    }
    // The panel is switched last, so on opening the sliders already have their values when it
    // appears.
    if (engine::GameObject* panel = CanvasSystem.get()) panel->SetActive(bl);
}

}  // namespace game
