#pragma once
// A minimal test car on the touch rig: "Vertical" pushes it along its forward, "Horizontal" turns its
// front wheels; braking (Vertical below 0) is shown through `BrakeInput`.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {
class Rigidbody;
}

namespace game {

class CarMainController : public engine::Component {
    KV_COMPONENT(CarMainController, engine::Component)
public:
    static void Reflect(engine::Reflector<CarMainController>& r);

    void Start() override;
    void FixedUpdate() override;

    float BrakeInput() const { return brakeInput_; }

    // One physics step of a test car: the push along its forward and the front wheels' turn.
    struct Drive {
        engine::Rigidbody* rb;
        engine::Transform* FL;
        engine::Transform* FR;
        float torque;
        float maxAngle;
    };
    static void Step(const Drive& car, float vertical, float horizontal);
    // A test car's body, with its centre of mass lowered as both test cars start.
    static engine::Ref<engine::Rigidbody> StartBody(const engine::Component& car);
    // The authored fields both test cars share.
    template <typename T>
    static void ReflectDrive(engine::Reflector<T>& r) {
        r.field("FL", &T::FL)
            .field("FR", &T::FR)
            .field("BL", &T::BL)
            .field("BR", &T::BR)
            .field("torque", &T::torque)
            .field("maxAngle", &T::maxAngle);
    }

    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::Transform> FL, FR, BL, BR;
    float torque = 100;
    float maxAngle = 30;

private:
    float brakeInput_ = 0;
};

}  // namespace game
