/*
 * Logs whose status was asked for, with "nobody" for null, and turns the controls back on.
 */
#include "game/ui/StatusManager.h"

#include "engine/core/Log.h"
#include "game/core/SystemManager.h"

namespace game {

KV_REGISTER_COMPONENT(StatusManager);

void StatusManager::Reflect(engine::Reflector<StatusManager>&) {}

void StatusManager::Awake() {
    instance = engine::Ref<StatusManager>(this);
}

void StatusManager::OnDestroy() {
    // Another StatusManager may have registered since; destroying this one must not clear that
    // newer reference.
    if (instance.get() == this) instance = nullptr;
}

void StatusManager::ShowStatus(engine::GameObject* chara) {
    engine::LogInfo("status of {}", chara ? chara->name() : std::string("nobody"));
    if (SystemManager* world = SystemManager::Instance()) world->SousaCanvasActive(true);
}

}  // namespace game
