#pragma once
// A picture of the interface: a sprite by name, tinted by a colour, drawn with a material by name.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Image : public Component {
    KV_COMPONENT(Image, Component)
public:
    static void Reflect(Reflector<Image>& r);

    // What the image shows now: the override a widget set (its disabled sprite, say), else `sprite`.
    const std::string& shownSprite() const { return overrideSprite.empty() ? sprite : overrideSprite; }

    std::string sprite;
    Color color{1, 1, 1, 1};
    std::string material;
    // Set by a selectable that drives this image; empty when none.
    std::string overrideSprite;
};

}  // namespace engine
