#include "game/conversation/ShoppingTrigger.h"

#include "engine/core/Time.h"
#include "game/core/SystemManager.h"

namespace game {

KV_REGISTER_COMPONENT(ShoppingTrigger);

void ShoppingTrigger::Reflect(engine::Reflector<ShoppingTrigger>& r) {
    r.method("ShoppingCanvasShow", &ShoppingTrigger::ShoppingCanvasShow);
}

void ShoppingTrigger::ShoppingCanvasShow() {
    engine::Time::setTimeScale(0);
    if (SystemManager* world = SystemManager::Instance()) world->SetDragThreshold_ScrollView();
}

}  // namespace game
