#pragma once
// The school gate: its two leaves move like an automatic door's, driven by its own `Open` field
// rather than by who stands in it. `isOpen` is set once fully open, `isClose` once fully shut.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/world/DoorOpen.h"

namespace game {

class KoumonGateManager : public engine::Component {
    KV_COMPONENT(KoumonGateManager, engine::Component)
public:
    static void Reflect(engine::Reflector<KoumonGateManager>& r);
    static KoumonGateManager* Instance() { return instance.get(); }

    void Awake() override;
    void Update() override;

    engine::Ref<engine::GameObject> DoorL;
    engine::Ref<engine::GameObject> DoorR;
    engine::Vec3 PosOriginalL{0, 0, 0};
    engine::Vec3 PosOriginalR{0, 0, 0};
    engine::Vec3 RotateOriginalL{0, 0, 0};
    engine::Vec3 RotateOriginalR{0, 0, 0};
    DoorOpen::OpenType openType = DoorOpen::OpenType::Slide;
    // Axis of the motion: 0 x, 1 y, 2 z.
    int moveXYZ = 0;
    float RotateLimit = 95;
    float SlideLimit = 1;
    // Units per second when sliding; x 200 degrees per second when swinging.
    float Speed = 1.6f;
    std::array<float, 3> Slide{0, 0, 0};
    std::array<float, 3> Rotate{0, 0, 0};
    // Set from outside: the gate opens while it is on.
    bool Open = false;
    bool isOpen = false;
    bool isClose = true;

private:
    void StepSlide(int a, float dt);
    void StepRotate(int a, float dt);

    // The leaves have been placed at least once.
    bool placed_ = false;

    static inline engine::Ref<KoumonGateManager> instance;
};

}  // namespace game
