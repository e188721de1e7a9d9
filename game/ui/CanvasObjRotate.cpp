/*
 * Turns a label towards the position of the main camera on every Update, working on the rect
 * transform that Start looks up on the same object.
 */
#include "game/ui/CanvasObjRotate.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace game {

KV_REGISTER_COMPONENT(CanvasObjRotate);

void CanvasObjRotate::Reflect(engine::Reflector<CanvasObjRotate>& r) {
    r.field("myRectTfm", &CanvasObjRotate::myRectTfm);
}

void CanvasObjRotate::Start() {
    myRectTfm = GetComponent<engine::RectTransform>();
}

void CanvasObjRotate::Update() {
    const engine::Camera* cam = engine::Camera::main();
    engine::RectTransform* rect = myRectTfm.get();
    // With no main camera or no rect transform, the label keeps its last rotation.
    if (!cam || !rect) return;
    rect->gameObject().transform().LookAt(cam->gameObject().transform().position());
}

}  // namespace game
