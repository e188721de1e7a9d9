#pragma once
// The base of every widget a player can click or drag: whether it takes input, and the sprite swap of
// its image by state. A click reaches a widget only when its object is active in the hierarchy, the
// widget enabled, every canvas above it shown, and the widget interactable.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteState.h"

namespace engine {

class Selectable : public Component {
    KV_COMPONENT(Selectable, Component)
public:
    static void Reflect(Reflector<Selectable>& r);

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    const SpriteState& spriteState() const { return spriteState_; }
    void setSpriteState(const SpriteState& state);
    // The image the sprite swap drives; the Image on this object unless the scene names another.
    Image* targetGraphic() const { return targetGraphic_.get(); }
    void setTargetGraphic(Image* image);

    // Empty when a click would reach this widget, else the reason it would not (for the runner).
    std::string ClickBlocker() const;
    bool clickable() const { return ClickBlocker().empty(); }
    // Makes this widget the event system's selection (a click or tap does).
    void Select();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void refreshSprite();

    bool interactable_ = true;
    SpriteState spriteState_;
    Ref<Image> targetGraphic_;
};

}  // namespace engine
