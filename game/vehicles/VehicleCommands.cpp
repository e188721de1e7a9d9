// The runner's `car PATH`: a car's speed, its inputs, each wheel's spin, torques and ground contact,
// and whether its controller is on.
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ScriptCommands.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/vehicles/PlayerCar.h"
#include "game/vehicles/RaycastWheelSimple.h"
#include "game/vehicles/VehicleController.h"

namespace game {

namespace {

// Both units come from the same value and keep its sign: 10 m/s prints as 36.0 km/h (10.00 m/s).
std::string SpeedLine(float metresPerSecond) {
    return fmt::format("speed {:.1f} km/h ({:.2f} m/s)\n", metresPerSecond * 3.6f, metresPerSecond);
}

// Gives "none" without contact, the ground object's name in quotes when the hit has a collider,
// and a bare yes when it has none.
std::string Contact(const engine::WheelCollider& wheel) {
    engine::WheelHit hit;
    if (!wheel.GetGroundHit(hit)) return "none";
    const engine::Collider* ground = hit.collider.get();
    return ground ? "\"" + ground->gameObject().name() + "\"" : "yes";
}

void DescribeAxle(const std::vector<engine::Ref<engine::WheelCollider>>& axle, std::string& out) {
    for (const auto& ref : axle) {
        const engine::WheelCollider* w = ref.get();
        // An empty wheel reference is left out of the report, so there can be fewer wheel lines
        // than list entries.
        if (!w) continue;
        out +=
            fmt::format("wheel {}: rpm {:.1f} motor {:.1f} brake {:.1f} steer {:.1f} contact {}\n",
                        w->gameObject().name(), w->rpm(), w->motorTorque, w->brakeTorque, w->steerAngle, Contact(*w));
    }
}

// Prints the values the controller holds, with `speed` as measured in its last physics step, so a
// car driving backwards shows a negative speed. The wheels follow with the front axle first.
void DescribeLayerCar(const VehicleController& car, std::string& out) {
    out += fmt::format("car {}: {}{}\n", car.gameObject().path(), car.isActiveAndEnabled() ? "on" : "off",
                       car.BrokenFlag ? ", broken" : "");
    out += SpeedLine(car.speed);
    out += fmt::format("inputs steer {:.2f} throttle {:.2f} brake {:.2f}\n", car.steerInput, car.throttleInput,
                       car.brakeInput);
    DescribeAxle(car.frontWheels, out);
    DescribeAxle(car.rearWheels, out);
}

void DescribeSimpleCar(const PlayCar::PlayerCar& car, std::string& out) {
    out += fmt::format("car {}: {} (simple car)\n", car.gameObject().path(), car.isActiveAndEnabled() ? "on" : "off");
    out += SpeedLine(car.mySpeed);
    // Adding 0.0f turns a negative zero into a plain one, so a released brake prints as 0.00 and
    // not as -0.00.
    out += fmt::format("inputs horizontal {:.2f} throttle {:.2f} brake {:.2f}\n", car.horizontal, car.throttle,
                       car.BrakeInput() + 0.0f);
    std::vector<RaycastWheelSimple*> wheels;
    // This car's wheels are gathered from its child objects, while the other kind of car lists
    // them by axle.
    car.gameObject().GetComponentsInChildren(wheels, true);
    for (const RaycastWheelSimple* w : wheels)
        out += fmt::format("wheel {}: contact {}\n", w->gameObject().name(), w->IsGrounded() ? "yes" : "none");
}

// The report goes to `out`; the returned text is the error message, and an empty one means
// success. A failure leaves `out` untouched.
std::string CarCmd(const std::vector<std::string>& args, std::string& out) {
    if (args.size() != 1) return "usage: car PATH";
    engine::GameObject* go = engine::Engine::Get().FindPath(args[0]);
    if (!go) return "car: no object at \"" + args[0] + "\"";
    // This controller is looked for first, so an object with both kinds of car component is
    // described by this one alone.
    if (const auto* car = go->GetComponent<VehicleController>()) {
        DescribeLayerCar(*car, out);
        return {};
    }
    if (const auto* car = go->GetComponent<PlayCar::PlayerCar>()) {
        DescribeSimpleCar(*car, out);
        return {};
    }
    return "car: \"" + args[0] + "\" is no car (it has no VehicleController or PlayerCar)";
}

}  // namespace

KV_REGISTER_COMMAND("car", "car PATH: a car's speed, inputs, wheels and whether it is on", CarCmd);

}  // namespace game
