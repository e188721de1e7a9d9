#pragma once
// Puts its canvas at an authored drawing order when it starts.
#include <cstdint>

#include "engine/core/Component.h"

namespace game {

class CanvasSortNum : public engine::Component {
    KV_COMPONENT(CanvasSortNum, engine::Component)
public:
    static void Reflect(engine::Reflector<CanvasSortNum>& r);

    void Start() override;

    int32_t sortnum = 2;
};

}  // namespace game
