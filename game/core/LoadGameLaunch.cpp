/*
 * Does its work in a single Update and then disables itself: the character maker rebuilds, then
 * the fader is asked for the Launch scene.
 */
#include "game/core/LoadGameLaunch.h"

#include "engine/core/Log.h"
#include "game/charamake/CharaMakeManager.h"
#include "game/core/FadeManager.h"

namespace game {

KV_REGISTER_COMPONENT(LoadGameLaunch);

void LoadGameLaunch::Reflect(engine::Reflector<LoadGameLaunch>& r) {
    r.field("Initialize", &LoadGameLaunch::Initialize);
}

void LoadGameLaunch::Start() {
    engine::LogInfo("LoadGameLaunch: start");
}

void LoadGameLaunch::Update() {
    if (Initialize) return;
    engine::LogInfo("LoadGameLaunch: rebuilding the stored avatars");
    // Set before the work starts, so any further Update returns at the check above.
    Initialize = true;
    if (CharaMakeManager* maker = CharaMakeManager::Instance()) {
        maker->ChangeGender();
        engine::LogInfo("LoadGameLaunch: avatars rebuilt");
        maker->MakeRig_Ready();
    } else {
        engine::LogError("LoadGameLaunch: the character maker is missing; the avatars are not rebuilt");
    }
    // Requested even when the maker was missing, so that error does not keep the game in this
    // scene.
    if (FadeManager* fader = FadeManager::Instance()) fader->LoadScene("Launch", 0.1f);
    setEnabled(false);
}

}  // namespace game
