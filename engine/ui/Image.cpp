/*
 * Registers Image and reflects its stored sprite, colour and material as fields, with the derived
 * shownSprite as a property.
 */
#include "engine/ui/Image.h"

#include "engine/core/GameObject.h"

namespace engine {

KV_REGISTER_COMPONENT(Image);

void Image::Reflect(Reflector<Image>& r) {
    r.field("sprite", &Image::sprite)
        .field("color", &Image::color)
        .field("material", &Image::material)
        .property("shownSprite", &Image::shownSprite);
}

}  // namespace engine
