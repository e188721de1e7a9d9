#pragma once
// The interface's input hub: how far a touch must move before it counts as a drag (scrollable lists
// raise it so a tap on a row is not taken for a scroll), and the widget selected last.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

class EventSystem : public Component {
    KV_COMPONENT(EventSystem, Component)
public:
    static void Reflect(Reflector<EventSystem>& r);

    // The event system enabled last; null when none is.
    static EventSystem* current() { return current_.get(); }

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* go) { selected_ = Ref<GameObject>(go); }

    // Whether a screen point is over an interface element a player can press: an active widget whose
    // rectangle holds the point.
    static bool IsPointerOverGameObject(const Vec2& screenPoint);

    // In pixels.
    int pixelDragThreshold = 10;

    void OnEnable() override;
    void OnDisable() override;

private:
    static inline Ref<EventSystem> current_;
    Ref<GameObject> selected_;
};

}  // namespace engine
