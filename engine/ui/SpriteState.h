#pragma once
// The sprites a widget's image swaps to by state. The normal sprite is the image's own `sprite`; an
// empty name keeps it.
#include <string>

#include "engine/core/TypeInfo.h"

namespace engine {

struct SpriteState {
    std::string highlightedSprite;
    std::string pressedSprite;
    std::string disabledSprite;

    static void Reflect(RecordReflector<SpriteState>& r) {
        r.field("highlightedSprite", &SpriteState::highlightedSprite)
            .field("pressedSprite", &SpriteState::pressedSprite)
            .field("disabledSprite", &SpriteState::disabledSprite);
    }
    bool operator==(const SpriteState&) const = default;
};

}  // namespace engine
