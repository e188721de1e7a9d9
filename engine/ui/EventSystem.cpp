#include "engine/ui/EventSystem.h"

namespace engine {

KV_REGISTER_COMPONENT(EventSystem);

void EventSystem::Reflect(Reflector<EventSystem>& r) {
    r.field("pixelDragThreshold", &EventSystem::pixelDragThreshold)
        .field("currentSelectedGameObject", &EventSystem::selected_);
}

void EventSystem::OnEnable() {
    current_ = Ref<EventSystem>(this);
}

void EventSystem::OnDisable() {
    if (current_.get() == this) current_ = nullptr;
}

}  // namespace engine
