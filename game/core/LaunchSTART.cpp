/*
 * Makes OnTap callable by name through reflection; a tap asks SceneManager to unload the scene
 * named by LaunchLoad::kWorldScene.
 */
#include "game/core/LaunchSTART.h"

#include "engine/core/SceneManager.h"
#include "game/core/LaunchLoad.h"

namespace game {

KV_REGISTER_COMPONENT(LaunchSTART);

void LaunchSTART::Reflect(engine::Reflector<LaunchSTART>& r) {
    r.method("OnTap", &LaunchSTART::OnTap);
}

void LaunchSTART::OnTap() {
    engine::SceneManager::UnloadScene(LaunchLoad::kWorldScene);
}

}  // namespace game
