/*
 * Decides whether a widget can take a click and keeps its target image's override sprite in step
 * with the interactable flag. The setters for the flag, the sprites and the image all end in
 * refreshSprite, as does OnEnable. Awake supplies the image when none is set, since without one
 * refreshSprite does nothing.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace engine {

KV_REGISTER_COMPONENT(Selectable);

void Selectable::Reflect(Reflector<Selectable>& r) {
    r.field("interactable", &Selectable::interactable_)
        .field("spriteState", &Selectable::spriteState_)
        .field("targetGraphic", &Selectable::targetGraphic_)
        .property("clickable", &Selectable::clickable);
}

void Selectable::setInteractable(bool on) {
    interactable_ = on;
    refreshSprite();
}

void Selectable::setSpriteState(const SpriteState& state) {
    spriteState_ = state;
    refreshSprite();
}

void Selectable::setTargetGraphic(Image* image) {
    // The old image drops its override first, or it would go on showing the disabled sprite after
    // this widget has let go of it.
    if (Image* old = targetGraphic_.get()) old->overrideSprite.clear();
    targetGraphic_ = Ref<Image>(image);
    refreshSprite();
}

std::string Selectable::ClickBlocker() const {
    const GameObject& go = gameObject();
    if (!go.activeInHierarchy()) return "its object is inactive";
    if (!enabled()) return "its " + type().name() + " is disabled";
    bool underCanvas = false;
    // The walk starts at the widget's own object and goes on to the root, so a disabled canvas
    // further up blocks the click even when a nearer one is enabled.
    for (const Transform* t = &transform(); t; t = t->parent()) {
        const Canvas* canvas = t->gameObject().GetComponent<Canvas>();
        if (!canvas) continue;
        if (!canvas->enabled()) return "its canvas '" + t->gameObject().name() + "' is hidden";
        underCanvas = true;
    }
    if (!underCanvas) return "it is not under a Canvas";
    if (!interactable_) return "it is not interactable";
    return {};
}

void Selectable::Awake() {
    if (!targetGraphic_) targetGraphic_ = Ref<Image>(GetComponent<Image>());
}

void Selectable::OnEnable() {
    refreshSprite();
}

// The image may outlive this widget; it goes back to its own sprite.
void Selectable::OnDestroy() {
    if (Image* image = targetGraphic_.get()) image->overrideSprite.clear();
}

void Selectable::Select() {
    if (EventSystem* events = EventSystem::current()) events->SetSelectedGameObject(&gameObject());
}

void Selectable::refreshSprite() {
    Image* image = targetGraphic_.get();
    if (!image) return;
    // An empty disabledSprite clears the override, just as being interactable does.
    image->overrideSprite = interactable_ ? std::string() : spriteState_.disabledSprite;
}

}  // namespace engine
