#pragma once
// The served place of the sushi bar: arms the player's eating action and remembers what was served.
// Only the sushi kinds are here so far; the sushi bar event work completes it.
#include "engine/core/Component.h"

namespace game {

class SusiEatTrigger : public engine::Component {
    KV_COMPONENT(SusiEatTrigger, engine::Component)
public:
    enum class Type { Tokujou = 0, Jou, Nami, WasabiYamamori, WasabiGunkan, SakanaHone };
    static constexpr int kTypeCount = 6;
    static bool IsKnownType(int value) { return value >= 0 && value < kTypeCount; }

    static void Reflect(engine::Reflector<SusiEatTrigger>& r);
};

}  // namespace game
