#pragma once
// A label in the world that always faces the main camera.
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace game {

class CanvasObjRotate : public engine::Component {
    KV_COMPONENT(CanvasObjRotate, engine::Component)
public:
    static void Reflect(engine::Reflector<CanvasObjRotate>& r);

    void Start() override;
    void Update() override;

    engine::Ref<engine::RectTransform> myRectTfm;
};

}  // namespace game
