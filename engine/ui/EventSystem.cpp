/*
 * Tracks the current event system in a static reference and tests screen points against the
 * pressable widgets.
 */
#include "engine/ui/EventSystem.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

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
    // If A is enabled and then B, disabling A must leave B current. Disabling B leaves null, not
    // A.
    if (current_.get() == this) current_ = nullptr;
}

bool EventSystem::IsPointerOverGameObject(const Vec2& screenPoint) {
    if (!Engine::Exists()) return false;
    // Kept between calls, so a drag frame that asks allocates nothing once the list has grown.
    static std::vector<RectTransform*> rects;
    rects.clear();
    Engine::Get().FindObjectsOfType(rects);
    for (const RectTransform* rect : rects) {
        if (!rect->Contains(screenPoint)) continue;
        const Selectable* widget = rect->gameObject().GetComponent<Selectable>();
        // A rectangle without a usable widget does not end the search, so a plain picture over a
        // button does not hide it.
        if (widget && widget->enabled() && widget->interactable()) return true;
    }
    return false;
}

}  // namespace engine
