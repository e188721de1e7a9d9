/*
 * Waits a tenth of a second in a coroutine begun from Start, then loads the scene named Title.
 */
#include "game/core/Splash.h"

#include "engine/core/SceneManager.h"

namespace game {

KV_REGISTER_COMPONENT(Splash);

void Splash::Reflect(engine::Reflector<Splash>&) {}

void Splash::Start() {
    StartCoroutine(GoToTitle());
}

engine::Routine Splash::GoToTitle() {
    co_await engine::WaitForSeconds{0.1f};
    engine::SceneManager::LoadScene("Title");
}

}  // namespace game
