#include "game/ui/CanvasTrophyManager.h"

#include "engine/core/GameObject.h"
#include "game/core/SystemManager.h"

namespace game {

KV_REGISTER_COMPONENT(CanvasTrophyManager);

void CanvasTrophyManager::Reflect(engine::Reflector<CanvasTrophyManager>& r) {
    r.method("Show", &CanvasTrophyManager::Show);
}

void CanvasTrophyManager::Awake() {
    instance = engine::Ref<CanvasTrophyManager>(this);
}

void CanvasTrophyManager::Show() {
    if (SystemManager* world = SystemManager::Instance()) world->SetDragThreshold_ScrollView();
    gameObject().SetActive(true);
}

}  // namespace game
