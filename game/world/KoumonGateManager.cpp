/*
 * Moves two gate leaves frame by frame toward the state that Open asks for. Awake stores their
 * starting pose, Update advances the one travel value picked by openType and moveXYZ, and
 * DoorOpen::PlaceLeaves receives the travel and the stored pose. The travel is kept between
 * frames, so flipping Open halfway reverses from the current place.
 */
#include "game/world/KoumonGateManager.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

KV_REGISTER_COMPONENT(KoumonGateManager);

void KoumonGateManager::Reflect(engine::Reflector<KoumonGateManager>& r) {
    r.field("DoorL", &KoumonGateManager::DoorL)
        .field("DoorR", &KoumonGateManager::DoorR)
        .field("openType", &KoumonGateManager::openType)
        .field("moveXYZ", &KoumonGateManager::moveXYZ)
        .field("RotateLimit", &KoumonGateManager::RotateLimit)
        .field("SlideLimit", &KoumonGateManager::SlideLimit)
        .field("Speed", &KoumonGateManager::Speed)
        .field("Slide", &KoumonGateManager::Slide)
        .field("Rotate", &KoumonGateManager::Rotate)
        .field("Open", &KoumonGateManager::Open)
        .field("isOpen", &KoumonGateManager::isOpen)
        .field("isClose", &KoumonGateManager::isClose);
}

void KoumonGateManager::Awake() {
    instance = engine::Ref<KoumonGateManager>(this);
    // The pose has to be read before Update first moves the leaves; a missing leaf keeps the zero
    // defaults.
    if (const engine::GameObject* l = DoorL.get()) {
        PosOriginalL = l->transform().localPosition();
        RotateOriginalL = l->transform().localEulerAngles();
    }
    if (const engine::GameObject* r = DoorR.get()) {
        PosOriginalR = r->transform().localPosition();
        RotateOriginalR = r->transform().localEulerAngles();
    }
}

void KoumonGateManager::StepSlide(int a, float dt) {
    if (Open) {
        isClose = false;
        Slide[a] += dt * Speed;
        // Passing the limit both clamps the travel and sets isOpen. With the default Speed 1.6 and
        // SlideLimit 1, opening from 0 takes about 0.63 s.
        if (Slide[a] > SlideLimit) {
            Slide[a] = SlideLimit;
            isOpen = true;
        }
        return;
    }
    isOpen = false;
    Slide[a] -= dt * Speed;
    if (Slide[a] < 0) {
        Slide[a] = 0;
        isClose = true;
    }
}

void KoumonGateManager::StepRotate(int a, float dt) {
    if (Open) {
        if (Rotate[a] >= RotateLimit) return;
        // The default Speed gives 1.6 x 200 = 320 degrees per second, so the 95 degree swing takes
        // about 0.3 s.
        Rotate[a] += dt * Speed * 200;
        if (Rotate[a] > RotateLimit) {
            Rotate[a] = RotateLimit;
            isOpen = true;
        }
        return;
    }
    isOpen = false;
    Rotate[a] -= dt * Speed * 200;
    if (Rotate[a] < 0) {
        Rotate[a] = 0;
        isClose = true;
    }
}

void KoumonGateManager::Update() {
    // An axis outside 0 to 2 falls back to x, which keeps the index inside the three-element
    // arrays.
    const int a = moveXYZ >= 0 && moveXYZ <= 2 ? moveXYZ : 0;
    const float dt = engine::Time::deltaTime();
    const bool sliding = openType == DoorOpen::OpenType::Slide;
    // At rest the step overshoots and is clamped back to the same value, so comparing with this
    // copy tells whether the gate moved.
    const float before = sliding ? Slide[a] : Rotate[a];
    if (sliding)
        StepSlide(a, dt);
    else
        StepRotate(a, dt);
    // A gate at rest leaves its leaves where they are.
    if ((sliding ? Slide[a] : Rotate[a]) == before && placed_) return;
    placed_ = true;
    DoorOpen::PlaceLeaves({DoorL.get(), DoorR.get(), PosOriginalL, PosOriginalR, RotateOriginalL, RotateOriginalR},
                          sliding, Slide, Rotate);
}

}  // namespace game
