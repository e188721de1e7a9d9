/*
 * Seats a character in a car and hands control over, then reverses it on the way out. Trigger
 * entries and exits keep a small table of nearby cars, from which ChooseCarInReach picks the one
 * that CanStartAbility and AbilityStarted use. SwitchControllers does the exchange in both
 * directions from a single flag, calling GetIn or GetOut for the body itself. m_VehicleController
 * has to stay set for the whole ride, because the switch back, the seat lookup and the animation
 * state depend on it or on what was found through it.
 */
#include "game/character/rig/Abilities/DriveRolvaneVehicle.h"

#include <cmath>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "game/character/CharacterStatus.h"
#include "game/character/RagdollGenerater.h"
#include "game/character/SitObject.h"
#include "game/character/rig/Abilities/Fly.h"
#include "game/character/rig/Abilities/Sit.h"
#include "game/character/rig/AnimatorMonitor.h"
#include "game/character/rig/CameraController.h"
#include "game/character/rig/Inventory.h"
#include "game/character/rig/Item.h"
#include "game/character/rig/RigidbodyCharacterController.h"
#include "game/conversation/ChatEvent.h"
#include "game/core/CallWhenBuilt.h"
#include "game/core/Localize.h"
#include "game/core/SystemManager.h"
#include "game/npc/CharacterAI.h"
#include "game/vehicles/CarAttack.h"
#include "game/vehicles/CarManager.h"
#include "game/vehicles/CarSitPoint.h"
#include "game/vehicles/USR_AICar.h"
#include "game/vehicles/VehicleAudio.h"
#include "game/vehicles/VehicleCameraController.h"
#include "game/vehicles/VehicleController.h"
#include "game/vehicles/VehicleStandardInput.h"
#include "game/vehicles/VehicleTireEffects.h"
#include "game/world/PoliceManager.h"

namespace game::PlayerRig::Abilities {

KV_REGISTER_COMPONENT(DriveRolvaneVehicle);

using engine::Vec3;
namespace math = engine::math;

namespace {
// The match is case sensitive, which is why some callers test two spellings.
bool NameHas(const engine::GameObject& o, std::string_view part) {
    return o.name().find(part) != std::string::npos;
}

void SetEnabled(engine::Component* c, bool on) {
    if (c) c->setEnabled(on);
}

engine::Camera* MainCamera() {
    SystemManager* world = SystemManager::Instance();
    engine::Camera* cam = world ? world->m_Camera.get() : nullptr;
    return cam ? cam : engine::Camera::main();
}
}  // namespace

void DriveRolvaneVehicle::Reflect(engine::Reflector<DriveRolvaneVehicle>& r) {
    using D = DriveRolvaneVehicle;
    r.field("m_CanStartAbility", &D::m_CanStartAbility)
        .field("m_VehicleController", &D::m_VehicleController)
        .field("m_VehicleAudio", &D::m_VehicleAudio)
        .field("m_CarSitPoint", &D::m_CarSitPoint)
        .field("TriggerCnt", &D::TriggerCnt)
        .field("m_TextIndicator", &D::m_TextIndicator)
        .field("m_StowedItem", &D::m_StowedItem)
        .method("AllowAbilityStart", &D::AllowAbilityStart)
        .method("ColliderOFF", &D::ColliderOFF)
        .method("ChangeIndicator", &D::ChangeIndicator)
        .method("HideWeaponWidgetInvoke", &D::HideWeaponWidgetInvoke);
}

void DriveRolvaneVehicle::AbilityAwake() {
    engine::GameObject& go = gameObject();
    // Any of these may be missing on a given character, so the code that uses them tests for null
    // first.
    m_Rigidbody = engine::Ref<engine::Rigidbody>(go.GetComponent<engine::Rigidbody>());
    m_CharacterStatus = engine::Ref<CharacterStatus>(go.GetComponent<CharacterStatus>());
    m_RagdollGenerater = engine::Ref<RagdollGenerater>(go.GetComponent<RagdollGenerater>());
    m_Inventory = engine::Ref<Inventory>(go.GetComponent<Inventory>());
    m_Sit = engine::Ref<Sit>(go.GetComponent<Sit>());
    m_Fly = engine::Ref<Fly>(go.GetComponent<Fly>());
    m_PlayerInput = engine::Ref<engine::Component>(go.GetComponent("PlayerInput"));
}

// ---- The car in reach ----

void DriveRolvaneVehicle::ChooseCarInReach() {
    const Reach* best = nullptr;
    // The latest entry wins among cars the body still touches. Enter car A (order 1), then car B
    // (order 2), and B is chosen; leave B and the choice falls back to A. When nothing is left,
    // the car, its audio and TriggerCnt are all cleared.
    for (const Reach& r : reach_)
        if (r.volumes > 0 && r.car && (!best || r.order > best->order)) best = &r;
    TriggerCnt = best ? best->volumes : 0;
    m_VehicleController = best ? best->car : engine::Ref<VehicleController>();
    VehicleController* car = m_VehicleController.get();
    m_VehicleAudio = engine::Ref<VehicleAudio>(car ? car->gameObject().GetComponent<VehicleAudio>() : nullptr);
}

void DriveRolvaneVehicle::OnTriggerEnter(engine::Collider& other) {
    // While driving the body's own colliders are off; their exits and entries say nothing of reach.
    if (m_Active || !other.CompareTag("Car") || !gameObject().CompareTag("Player")) return;
    auto* car = other.gameObject().GetComponentInParent<VehicleController>();
    // Only a vehicle that also carries VehicleAudio can be reached for driving.
    if (!car || !car->gameObject().GetComponent<VehicleAudio>()) return;
    engine::Ref<VehicleController> ref(car);
    Reach* slot = nullptr;
    // A car can have several "Car" volumes, so a slot already holding this car is looked for first
    // and its count grows. Only then is a free slot taken. With kMaxCarsInReach slots all in use,
    // a further car is ignored.
    for (Reach& r : reach_)
        if (r.volumes > 0 && r.car == ref) slot = &r;
    for (Reach& r : reach_)
        if (!slot && (r.volumes <= 0 || !r.car)) slot = &r;
    if (!slot) return;
    // A slot taken over from another car starts again from zero volumes. The order is renewed on
    // each entry, so stepping into a second volume of an older car makes that car the latest one.
    if (slot->car != ref) *slot = Reach{ref, 0, 0};
    slot->volumes += 1;
    slot->order = ++entered_;
    ChooseCarInReach();
}

void DriveRolvaneVehicle::OnTriggerExit(engine::Collider& other) {
    if (m_Active || !other.CompareTag("Car")) return;
    auto* car = other.gameObject().GetComponentInParent<VehicleController>();
    if (!car) return;
    engine::Ref<VehicleController> ref(car);
    for (Reach& r : reach_) {
        // Exits from a car that was never given a slot match nothing, so a count cannot drop below
        // zero. The slot becomes free when the last volume is left.
        if (r.car != ref || r.volumes <= 0) continue;
        r.volumes -= 1;
        if (r.volumes == 0) r.car = nullptr;
        break;
    }
    ChooseCarInReach();
}

bool DriveRolvaneVehicle::CanStartAbility() {
    if (!m_CanStartAbility) {
        engine::LogInfo("Dvehicle !m_CanStartAbility {}", gameObject().name());
        return false;
    }
    // A limp body is under ragdoll control and cannot be put on a seat.
    if (const RagdollGenerater* ragdoll = m_RagdollGenerater.get(); ragdoll && ragdoll->isRagDoll) return false;
    VehicleController* car = m_VehicleController.get();
    if (!car) return false;
    if (car->BrokenFlag) {
        engine::LogInfo("Dvehicle BrokenFlag {}", gameObject().name());
        return false;
    }
    return true;
}

// ---- Getting in ----

void DriveRolvaneVehicle::AbilityStarted() {
    VehicleController* controllerOfCar = m_VehicleController.get();
    if (!controllerOfCar) {
        // Stopping without a car is harmless for the exchange, as SwitchControllers returns at
        // once when m_VehicleController is empty.
        StopAbility(true);
        return;
    }
    if (Fly* fly = m_Fly.get(); fly && fly->m_Active) fly->StopAbility(true);
    engine::GameObject& car = controllerOfCar->gameObject();
    // Has to come before SwitchControllers, which passes this body to SetAttacker; the driver to
    // be pulled out is read from m_Originator before that happens.
    TakeFromDriver(car);
    if (auto* attack = car.GetComponent<CarAttack>()) attack->isPlayer = true;
    SwitchControllers(false);
    SystemManager* world = SystemManager::Instance();
    if (world) {
        world->ShowCarSpeed(true);
        world->m_Vehicle = engine::Ref<VehicleController>(controllerOfCar);
    }
    if (engine::Camera* cam = MainCamera()) cam->fieldOfView = kDrivingFieldOfView;
    // Special cars are recognised by a part of their object name, so renaming such an object
    // changes which buttons and effects the ride brings.
    if (world && NameHas(car, "Sports")) world->isSportsCar = true;
    if (NameHas(car, "PatoCar"))
        if (PoliceManager* police = PoliceManager::Instance()) police->KeikanChase(true, &gameObject());
    if (world && NameHas(car, "Syoubou"))
        if (engine::GameObject* jet = world->Touch_WaterJet.get()) jet->SetActive(true);
    PlaceSpotLight(car);
    if (world && world->isMidnight())
        if (engine::GameObject* light = world->Touch_CarLight.get()) light->SetActive(true);
    if (world) world->Touch_ChangeButtonVisible_Car();
    // The widget is hidden a little later, not at once. AbilityStopped cancels the call, and the
    // method itself checks m_Active again.
    Invoke(&DriveRolvaneVehicle::HideWeaponWidgetInvoke, kHideWeaponAfter);
}

// A car someone drives is stolen: its driver is pulled out, cries out and runs from the player.
void DriveRolvaneVehicle::TakeFromDriver(engine::GameObject& car) {
    auto* attack = car.GetComponent<CarAttack>();
    engine::GameObject* driver = attack ? attack->m_Originator.get() : nullptr;
    // An originator tagged "Car" is the vehicle itself, the state AbilityStopped leaves behind,
    // and means there is nobody to pull out.
    if (!driver || driver->CompareTag("Car")) return;
    driver->transform().SetParent(nullptr, true);
    auto* animator = driver->GetComponentInChildren<engine::Animator>(true);
    // The driver is made able to act before being told to flee: animation, capsule, controller and
    // AI are switched on, and the rigidbody is made dynamic so that physics moves it.
    SetEnabled(animator, true);
    if (auto* controller = driver->GetComponent<RigidbodyCharacterController>()) {
        SetEnabled(controller->m_CapsuleCollider.get(), true);
        controller->setEnabled(true);
    }
    auto* ai = driver->GetComponent<CharacterAI>();
    SetEnabled(ai, true);
    if (auto* rb = driver->GetComponent<engine::Rigidbody>()) rb->isKinematic = false;
    if (auto* chat = driver->GetComponent<ChatEvent>()) {
        const Localize* texts = Localize::Instance();
        // The English sentence doubles as the lookup key and is spoken as it stands when there is
        // no Localize instance.
        const std::string key = "I had my car robbed!";
        chat->Chat(texts ? texts->FindChat(key) : key, 4);
    }
    if (ai) {
        ai->AttackerAdd(&gameObject());
        CallWhenBuilt(ai, "RunawayStart", engine::Value(), "DriveRolvaneVehicle");
    }
    if (auto* status = driver->GetComponent<CharacterStatus>())
        CallWhenBuilt(status, "SetShapeEyeSmall", engine::Value(0), "DriveRolvaneVehicle");
    if (animator) animator->cullingMode = engine::AnimatorCullingMode::CullUpdateTransforms;
    // The car is nobody's now until the player's seat is taken.
    attack->SetAttacker(&car);
}

void DriveRolvaneVehicle::PlaceSpotLight(engine::GameObject& car) {
    CarManager* cars = CarManager::Instance();
    engine::GameObject* spot = cars ? cars->SpotLight.get() : nullptr;
    if (!spot) return;
    // Parented first, because the position and rotation set below are local to the car.
    spot->transform().SetParent(&car.transform(), false);
    // A copy, so the sedan shift does not build up in the shared SpotLightPos. A stored z of 1.0
    // becomes 1.18 for a sedan and stays 1.0 for other cars.
    Vec3 at = cars->SpotLightPos;
    if (NameHas(car, "sedan") || NameHas(car, "Sedan")) at.z += kSedanLightShift;
    spot->transform().setLocalPosition(at);
    spot->transform().setLocalRotation(cars->SpotLightRotate);
}

void DriveRolvaneVehicle::HideWeaponWidgetInvoke() {
    if (!m_Active) return;
    if (SystemManager* world = SystemManager::Instance())
        if (engine::GameObject* widget = world->RigCanvas_RightHandWeapon.get()) widget->SetActive(false);
}

// Remembers which colliders were on, so getting out turns back on only those (the weapons' and
// hit volumes' colliders that were off stay off).
void DriveRolvaneVehicle::ColliderOFF() {
    std::vector<engine::Collider*> colliders;
    gameObject().GetComponentsInChildren<engine::Collider>(colliders, true);
    // Each call starts the list afresh. A second call before CollidersBackOn would find nothing
    // enabled and leave an empty list, so the two must be called in pairs.
    switchedOff_.clear();
    for (engine::Collider* c : colliders) {
        if (!c->enabled()) continue;
        switchedOff_.emplace_back(c);
        c->setEnabled(false);
    }
}

void DriveRolvaneVehicle::CollidersBackOn() {
    for (const auto& ref : switchedOff_)
        if (engine::Collider* c = ref.get()) c->setEnabled(true);
    switchedOff_.clear();
}

engine::Transform* DriveRolvaneVehicle::DriverSeat() const {
    const CarSitPoint* seats = m_CarSitPoint.get();
    if (!seats) return nullptr;
    engine::Transform* seat = nullptr;
    using H = Sit::CharacterHeightTypeID;
    // Without a Sit ability the body counts as Middle1. Sizes with no seat of their own, and cars
    // that lack the special seat, end up at the common m_SitPosR.
    const H height = m_Sit ? m_Sit->CharacterHeightType : H::Middle1;
    if (height == H::Middle2) seat = seats->m_SitPosR_Girl.get();
    if (height == H::Small1) seat = seats->m_SitPosR_Child.get();
    if (height == H::CatButler) seat = seats->m_SitPosR_CatButler.get();
    return seat ? seat : seats->m_SitPosR.get();
}

void DriveRolvaneVehicle::SwitchControllers(bool characterActive) {
    VehicleController* controllerOfCar = m_VehicleController.get();
    // Callers must not clear m_VehicleController before switching back, or nothing below would be
    // undone.
    if (!controllerOfCar) return;
    engine::GameObject& car = controllerOfCar->gameObject();
    SystemManager* world = SystemManager::Instance();
    // Escorts are told when their charge starts and stops driving.
    if (CharacterStatus* status = m_CharacterStatus.get())
        for (const auto& ref : status->DefenderChara)
            if (engine::GameObject* escort = ref.get())
                if (auto* ai = escort->GetComponent<CharacterAI>()) ai->isDefendCharaDrive = !characterActive;
    // The car and the character swap roles in physics: while one is dynamic, the other is
    // kinematic. The character's half is set further down, around GetIn and GetOut.
    if (auto* rb = car.GetComponent<engine::Rigidbody>()) rb->isKinematic = characterActive;
    SetEnabled(car.GetComponent<VehicleStandardInput>(), !characterActive);
    auto* attack = car.GetComponent<CarAttack>();
    // Done in both directions; when getting out, AbilityStopped afterwards replaces this body with
    // the car itself.
    if (attack) attack->SetAttacker(&gameObject());
    CameraController* cam = CameraController::Main();
    // A camera that follows someone else is left alone; SetEnabled accepts the null.
    if (cam && cam->Character() != &gameObject()) cam = nullptr;
    SetEnabled(cam, characterActive);
    if (auto* traffic = car.GetComponent<USR_AICar>()) {
        // The traffic driver's speed is reset before it is switched off, so it does not resume
        // later with the speed it had when the car was taken.
        if (!characterActive) traffic->ResetSpeed();
        traffic->setEnabled(characterActive);
    }
    if (attack) {
        attack->AttackSwitch(!characterActive, true);
        attack->setEnabled(true);
    }
    // Must be set before GetIn or GetOut, since DriverSeat reads it.
    m_CarSitPoint = engine::Ref<CarSitPoint>(car.GetComponent<CarSitPoint>());
    if (world) {
        const engine::Light* sun = world->m_light.get();
        if (engine::GameObject* shadow = world->BlobShadow.get();
            shadow && (!sun || sun->shadows == engine::LightShadows::None))
            shadow->SetActive(characterActive);
    }
    if (CharacterStatus* status = m_CharacterStatus.get())
        if (auto* sphere = status->gameObject().GetComponent<engine::SphereCollider>())
            sphere->isTrigger = !characterActive;
    // The body is made dynamic before its colliders come back on, kinematic after they went off.
    if (characterActive) {
        if (engine::Rigidbody* rb = m_Rigidbody.get()) rb->isKinematic = false;
        GetOut(car);
    } else {
        GetIn(car);
        if (engine::Rigidbody* rb = m_Rigidbody.get()) rb->isKinematic = true;
    }
    SetEnabled(gameObject().GetComponent("CharacterIK"), characterActive);
    if (world) SetEnabled(world->m_VehicleCameracontroller.get(), !characterActive);
    controllerOfCar->setEnabled(!characterActive);
    SetEnabled(car.GetComponent<VehicleAudio>(), !characterActive);
    if (world) world->HairPhysicsONOFF(characterActive);
}

void DriveRolvaneVehicle::GetIn(engine::GameObject& car) {
    ColliderOFF();
    // Getting in with empty hands must not bring back an item remembered from an earlier ride.
    m_StowedItem.clear();
    if (Inventory* inventory = m_Inventory.get()) {
        // The type is noted before unequipping, while the item is still the current one.
        if (Item* item = inventory->GetCurrentItem(Item::ItemKind::Primary)) m_StowedItem = item->m_ItemType;
        inventory->UnequipCurrentItem();
    }
    if (RigidbodyCharacterController* c = controller()) c->StopMovement();
    engine::Transform& body = transform();
    engine::Transform* seat = DriverSeat();
    if (!seat) {
        // A car without seat points carries the body as a direct child, with no seat pose applied.
        body.SetParent(&car.transform(), true);
        return;
    }
    body.SetParent(seat, true);
    body.setRotation(seat->rotation());
    body.setLocalPosition(Vec3(0));
    // Requests the animator states again so that GetDestinationState can choose the pose for this
    // car.
    RefreshStates();
    if (CameraController* cam = CameraController::Main(); cam && cam->Character() == &gameObject())
        cam->transform().SetPositionAndRotation(Vec3(0), engine::Quat(1, 0, 0, 0));
    if (SystemManager* world = SystemManager::Instance())
        if (VehicleCameraController* view = world->m_VehicleCameracontroller.get())
            view->target = engine::Ref<engine::Transform>(&car.transform());
}

void DriveRolvaneVehicle::GetOut(engine::GameObject& car) {
    engine::Transform& body = transform();
    engine::Transform* seat = DriverSeat();
    const Vec3 side = seat ? seat->right() : car.transform().right();
    // Moves the body one step along the seat's right: from (10, 0, 5) with a right of (1, 0, 0) it
    // lands at (11, 0, 5). The colliders come on only after this, so they do not wake up inside
    // the car.
    body.setPosition(body.position() + side);
    if (RigidbodyCharacterController* c = controller()) SetEnabled(c->m_CapsuleCollider.get(), true);
    // Every direct child is switched on, whatever state it had before the ride.
    for (size_t i = 0; i < body.childCount(); ++i) body.GetChild(i)->gameObject().SetActive(true);
    body.SetParent(nullptr, true);
    const Vec3 f = body.forward();
    // Keeps only the heading and drops pitch and roll, so the character stands upright even if the
    // car was tilted. A forward of (1, 0, 0) gives 90 degrees, (0, 0, 1) gives 0.
    body.setRotation(math::AngleAxis(std::atan2(f.x, f.z) * math::kRad2Deg, math::Up()));
    if (SystemManager* world = SystemManager::Instance())
        if (VehicleCameraController* view = world->m_VehicleCameracontroller.get())
            view->transform().SetPositionAndRotation(Vec3(0), engine::Quat(1, 0, 0, 0));
    if (CameraController* cam = CameraController::Main(); cam && cam->Character() == &gameObject())
        cam->ImmediatePosition();
    CollidersBackOn();
    if (Inventory* inventory = m_Inventory.get(); inventory && !m_StowedItem.empty())
        inventory->EquipItem(m_StowedItem);
    engine::LogInfo("mitem={}", m_StowedItem);
    const CarSitPoint* seats = m_CarSitPoint.get();
    // A seated passenger leaves together with the driver, provided the seat, its position and a
    // Sit below it all exist.
    if (SitObject* sitObject = seats ? seats->PassengerSeat() : nullptr)
        if (engine::Transform* sitAt = sitObject->SitPosition.get())
            if (auto* passenger = sitAt->gameObject().GetComponentInChildren<Sit>()) passenger->StopAbility();
    if (auto* attack = car.GetComponent<CarAttack>()) attack->ChatOFF();
}

// ---- Getting out ----

void DriveRolvaneVehicle::AbilityStopped() {
    engine::LogInfo("DriveRolvaneVehicle AbilityStopped {}", gameObject().name());
    // Otherwise a very short ride could leave the delayed call pending into the next one.
    CancelInvoke(&DriveRolvaneVehicle::HideWeaponWidgetInvoke);
    VehicleController* controllerOfCar = m_VehicleController.get();
    SwitchControllers(true);
    // Trigger events are ignored while driving, so the counts from before the ride are stale and
    // are started again from zero.
    reach_ = {};
    TriggerCnt = 0;
    SystemManager* world = SystemManager::Instance();
    if (world) {
        world->Touch_ChangeButtonVisible_Adventure();
        world->ShowCarSpeed(false);
        world->isSportsCar = false;
        if (engine::GameObject* jet = world->Touch_WaterJet.get()) jet->SetActive(false);
    }
    if (controllerOfCar) {
        engine::GameObject& car = controllerOfCar->gameObject();
        if (auto* tyres = car.GetComponentInChildren<VehicleTireEffects>(true)) tyres->SirenOFF();
        if (auto* attack = car.GetComponent<CarAttack>()) {
            // Comes after SwitchControllers, which named this body. With the car as its own
            // attacker, the next TakeFromDriver finds no driver to rob.
            attack->SetAttacker(&car);
            attack->isPlayer = false;
        }
    }
    SetEnabled(m_Inventory.get(), true);
    if (engine::Camera* cam = MainCamera()) cam->fieldOfView = kMainFieldOfView;
    // Cleared only now, after the switch back has used it.
    m_VehicleController = nullptr;
    m_VehicleAudio = nullptr;
    if (gameObject().CompareTag("Player")) gameObject().setLayer(engine::Layers::NameToLayer("Player"));
}

bool DriveRolvaneVehicle::Move() {
    // Adds no motion of its own; the seated body is carried by the transform it is parented to.
    return false;
}

std::string_view DriveRolvaneVehicle::GetDestinationState(int layer) const {
    const AnimatorMonitor* m = animatorMonitor();
    // The base layer and the upper body layer share one driving state, and other layers get none.
    // Without a monitor only layer 0 is served.
    if (layer != 0 && !(m && layer == m->UpperBodyLayer())) return {};
    const VehicleController* controllerOfCar = m_VehicleController.get();
    if (!controllerOfCar) return "Drive.Movement";
    const engine::GameObject& car = controllerOfCar->gameObject();
    const auto* tyres = car.GetComponentInChildren<VehicleTireEffects>(true);
    // Bodies with these name parts use the general pose in any car.
    if (!tyres || NameHas(gameObject(), "nekoS") || NameHas(gameObject(), "Child")) return "Drive.Movement";
    using S = VehicleTireEffects::SeatType;
    // Either the seat type or the car's name is enough, and the first match wins: a car named
    // "Keitora" with Sports seats still gets the keitora pose.
    if (tyres->seatType == S::Keitora || NameHas(car, "Keitora")) return "Drive.drive_keitora";
    if (tyres->seatType == S::Miniban || NameHas(car, "Miniban")) return "Drive.drive_kyukyu";
    if (tyres->seatType == S::Sports || NameHas(car, "Sports")) return "Drive.drive_sports";
    return "Drive.Movement";
}

void DriveRolvaneVehicle::ChangeIndicator(bool on) {
    if (engine::GameObject* label = m_TextIndicator.get()) label->SetActive(on);
}

}  // namespace game::PlayerRig::Abilities
