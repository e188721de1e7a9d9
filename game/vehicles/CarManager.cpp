/*
 * Records where the player's cars stand at Start and puts them back on request; it also removes
 * one patrol car. spawnPoses_ runs parallel to MyCars, so one index names the same car in both,
 * and reordering MyCars after Start would send cars to each other's places.
 */
#include "game/vehicles/CarManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace game {

KV_REGISTER_COMPONENT(CarManager);

void CarManager::Reflect(engine::Reflector<CarManager>& r) {
    r.field("SpotLight", &CarManager::SpotLight)
        .field("SpotLightPos", &CarManager::SpotLightPos)
        .field("SpotLightRotate", &CarManager::SpotLightRotate)
        .field("PatrolCars", &CarManager::PatrolCars)
        .field("MyCars", &CarManager::MyCars)
        .method("DestroyMinibanObj", &CarManager::DestroyMinibanObj)
        .method("ResetMyCars", static_cast<void (CarManager::*)()>(&CarManager::ResetMyCars));
}

void CarManager::Awake() {
    instance = engine::Ref<CarManager>(this);
}

void CarManager::Start() {
    spawnPoses_.clear();
    for (const auto& car : MyCars) {
        const engine::GameObject* c = car.get();
        // An empty slot still gets a default pose; skipping it would shift the poses of the cars
        // after it.
        spawnPoses_.push_back(c ? Pose{c->transform().position(), c->transform().rotation()} : Pose{});
    }
}

void CarManager::ResetMyCars(int n) {
    // The poses are checked as well as the cars because they are empty until Start has run.
    if (n < 0 || static_cast<size_t>(n) >= MyCars.size() || static_cast<size_t>(n) >= spawnPoses_.size()) {
        engine::LogWarning("CarManager.ResetMyCars: the player has no car {}", n);
        return;
    }
    engine::GameObject* car = MyCars[n].get();
    if (!car) return;
    const Pose& pose = spawnPoses_[n];
    car->transform().SetPositionAndRotation(pose.position, pose.rotation);
    // Without clearing both velocities the car would leave its place again with the motion it had
    // before.
    if (auto* body = car->GetComponent<engine::Rigidbody>()) {
        body->setVelocity({0, 0, 0});
        body->setAngularVelocity({0, 0, 0});
    }
}

void CarManager::ResetMyCars() {
    for (size_t i = 0; i < MyCars.size(); ++i) ResetMyCars(static_cast<int>(i));
}

void CarManager::DestroyMinibanObj(bool) {
    if (PatrolCars.size() < 3) return;
    if (engine::GameObject* car = PatrolCars[2].get()) engine::Engine::Get().Destroy(car);
    // The slot is emptied, not erased, so the later patrol cars keep their indices and a second
    // call finds nothing to destroy.
    PatrolCars[2] = nullptr;
}

}  // namespace game
