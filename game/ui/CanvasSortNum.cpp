/*
 * Copies the authored number to the canvas on the same object once, at Start; changing the number
 * afterwards does not move the canvas. Without a canvas it only logs an error.
 */
#include "game/ui/CanvasSortNum.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"

namespace game {

KV_REGISTER_COMPONENT(CanvasSortNum);

void CanvasSortNum::Reflect(engine::Reflector<CanvasSortNum>& r) {
    r.field("sortnum", &CanvasSortNum::sortnum);
}

void CanvasSortNum::Start() {
    engine::Canvas* canvas = GetComponent<engine::Canvas>();
    if (!canvas) {
        engine::LogError("CanvasSortNum: '{}' has no canvas", gameObject().name());
        return;
    }
    canvas->sortingOrder = sortnum;
}

}  // namespace game
