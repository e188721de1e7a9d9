// The NPC's physics step and its level of detail: link-up when created, set-up before the first step,
// the re-enable step, the gates that skip a step, the own step counter that spreads the slow thinking
// over the characters, the distance box that hides and freezes far NPCs, coarse off-screen stepping,
// recovery of bodies that left the world, and the state handlers in their order.
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/LookAtIK.h"
#include "engine/anim/SplineMove.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/PlayerInput.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "game/character/CharacterStatus.h"
#include "game/character/ItemSub.h"
#include "game/character/RagdollGenerater.h"
#include "game/character/SitObject.h"
#include "game/character/rig/AIAgent.h"
#include "game/character/rig/Abilities/Fall.h"
#include "game/character/rig/Abilities/Generic.h"
#include "game/character/rig/Ability.h"
#include "game/character/rig/AnimatorMonitor.h"
#include "game/character/rig/Health.h"
#include "game/character/rig/Inventory.h"
#include "game/character/rig/RigidbodyCharacterController.h"
#include "game/conversation/ChatEvent.h"
#include "game/core/SaveGameManager.h"
#include "game/core/SystemManager.h"
#include "game/npc/BoneScriptAnimation.h"
#include "game/npc/CharacterAI.h"
#include "game/npc/CharacterAI_Time.h"
#include "game/npc/IsRendered.h"

namespace game {

namespace {

using Move = CharacterAI::MoveMode;
using Action = CharacterAI::ActionMode;
using WorldPlace = SystemManager::PlaceID;

constexpr int kLastStudentID = 96;
constexpr int kSeatsPerClass = 16;
constexpr float kRenderedCheckDelay = 0.1f;
constexpr float kSitRenderedCheckDelay = 5;
constexpr float kHomeStoppingDistance = 0.6f;
// Compared with a squared distance, so 3 means about 1.73 units; SitRestore leaves smaller offsets
// from the seat alone.
constexpr float kSeatSnapDistance = 3;    // squared
constexpr float kChaseDispatchRange = 1;  // squared
// DispatchChase lets an attack that is still waiting run on until AttackTime reaches this value,
// and then the queued chase may replace it.
constexpr float kAttackAttemptLimit = 6;  // seconds
// RecoverFall uses this height for bodies whose z is above kRestoreHighZ. Other fallen bodies, and
// those with an invalid height, get kRestoreYLow.
constexpr float kRestoreYHigh = 7.8f;
constexpr float kRestoreYLow = 1;
constexpr float kRestoreHighZ = 345;
constexpr float kWakeupBase = 25200;
constexpr int kWakeupSpread = 299;
const engine::Vec3 kRestraintPosition{-12.91f, 5.81f, 171.216f};
// Turns radians into degrees for AngleAxis: 2.3631756 * 180 / 3.14159265 is about 135.4.
constexpr float kRestraintYawDegrees = 2.3631756f * 180.0f / 3.14159265f;  // about the vertical axis

// Names are tried in this order and the first direct child that matches wins, so the order matters
// for a body that has several of them.
const char* const kModelNames[] = {"Mesh", "Model", "Kitten_LOD3"};
const char* const kRootNames[] = {"root", "mixamorig:Hips", "PelvisRoot", "sdef:Hips"};
const char* const kHomeGreetings[] = {"じゃあね。", "バイバイ。", "さよなら。", "お疲れー。"};

// Looks the component up by type name and gives null both when it is absent and when it is not an
// Ability, so callers test the result before use.
PlayerRig::Ability* FindAbility(const engine::GameObject& go, std::string_view typeName) {
    return dynamic_cast<PlayerRig::Ability*>(go.GetComponent(typeName));
}

bool Active(const PlayerRig::Ability* ability) {
    return ability && ability->m_Active;
}

// Looks one level down and does not search grandchildren. FindMeshAndRoot therefore chains calls
// to reach a nested bone.
engine::GameObject* DirectChild(const engine::Transform& t, std::string_view name) {
    for (engine::Transform* child : t.children()) {
        if (child && child->gameObject().name() == name) return &child->gameObject();
    }
    return nullptr;
}

// The student's seat index within the class (IDs 1 to 96 are numbered in class order, 16 a class).
int SeatIndexOf(int id) {
    // ID 1 gives 0, 16 gives 15, 17 gives 0 again and 96 gives 15. IDs below 1 also give 0, which
    // keeps the remainder from going negative.
    return id >= 1 ? (id - 1) % kSeatsPerClass : 0;
}

// Modes in which a hidden NPC must keep its full step rate: HideBody does not switch coarse
// stepping on for them.
bool Busy(Move m) {
    return m == Move::Chase || m == Move::Attack || m == Move::Defend || m == Move::Runaway;
}

// Defend is left out on purpose of this set: a defending NPC still gets its ThinkTick for hunger
// and food, and ThinkTick itself leaves out the timetable.
bool ThinkSuspended(Move m) {
    return m == Move::Chase || m == Move::Attack || m == Move::Runaway;
}

float SquaredDistance(const engine::Vec3& a, const engine::Vec3& b) {
    const engine::Vec3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

// Repairs x and z but not y, so the caller has to supply a valid height.
engine::Vec3 ZeroIfNaN(engine::Vec3 p) {
    if (std::isnan(p.x)) p.x = 0;
    if (std::isnan(p.z)) p.z = 0;
    return p;
}

}  // namespace

// ---- Creation, set-up and enabling ----

void CharacterAI::Awake() {
    LinkUp();
}

// Caches the components that the step code uses. Each may be missing on a given body, so the other
// methods test the cached reference before using it.
void CharacterAI::LinkUp() {
    engine::GameObject& go = gameObject();
    iID = static_cast<int>(go.instanceId());
    m_Inventory = go.GetComponent<PlayerRig::Inventory>();
    m_CharacterIK = go.GetComponent("CharacterIK");
    m_AIAgent = go.GetComponent<PlayerRig::AIAgent>();
    m_AnimatorMonitor = go.GetComponent<PlayerRig::AnimatorMonitor>();
    m_Sit = FindAbility(go, "Sit");
    m_Sleep = FindAbility(go, "Sleep");
    m_CharacterAI_Time = go.GetComponent<CharacterAI_Time>();
    m_CharacterStatus = go.GetComponent<CharacterStatus>();
    // The seat may not be assigned yet at this point; StepSitMySeat repeats the lookup when
    // m_MySeat is still empty.
    if (const CharacterStatus* status = m_CharacterStatus.get(); status && status->MySeat) {
        m_MySeat = status->MySeat->GetComponent<SitObject>();
    }
    m_spmove = go.GetComponent<engine::SplineMove>();
    m_Agent = go.GetComponent<engine::NavMeshAgent>();
    // The same component as m_AIAgent under a second name: enabling or disabling it through one
    // reference shows through the other.
    m_naveMeshAgentBridge = m_AIAgent;
    m_Animator = go.GetComponent<engine::Animator>();
    m_Rigidbody = go.GetComponent<engine::Rigidbody>();
    m_LookAtSolver = go.GetComponent<engine::LookAtIK>();
    if (engine::LookAtIK* solver = m_LookAtSolver.get()) solver->clampWeightHead = 0.5f;
    m_LookAtBridge = go.GetComponent("LookAtBridge");
    m_BoneScriptAnimation = go.GetComponent<BoneScriptAnimation>();
    BoneScriptAnimeAttached = true;
    m_chatEvent = go.GetComponent<ChatEvent>();
    m_Health = go.GetComponent<PlayerRig::Health>();
    m_RigidbodyCC = go.GetComponent<PlayerRig::RigidbodyCharacterController>();
    m_Transform = &transform();
    m_CapsuleCollider = go.GetComponent<engine::CapsuleCollider>();
    m_IsRendered = go.GetComponentInChildren<IsRendered>(true);
    m_RagdollGenerater = go.GetComponent<RagdollGenerater>();
    if (const PlayerRig::RigidbodyCharacterController* controller = m_RigidbodyCC.get()) {
        m_Generic = controller->GetAbility<PlayerRig::Abilities::Generic>();
        m_Fall = controller->GetAbility<PlayerRig::Abilities::Fall>();
    }
    m_touchinput = go.GetComponent<engine::PlayerInput>();
    // Having a PlayerInput component is what marks the body as the player's. OnEnable then skips
    // its restore work, and ThinkOfFood waits for EatFlag.
    if (m_touchinput) isPlayerChara = true;
    isDucking = false;
    m_DefaultLayer = static_cast<int>(engine::Layers::GetMask({"Default"}));
    if (isMoveMode != Move::Chase) SetAISkip();
    // Gives characters slightly different speeds: ID 50 adds 0.5. The value is added to Speed
    // rather than assigned, so running LinkUp twice would add it twice.
    if (const int id = CharacterID(); id >= 0) Speed += 0.01f * static_cast<float>(id);
}

void CharacterAI::Start() {
    StartMethod();
    const int id = CharacterID();
    // Characters without an ID, and those above the student range, keep the idSpeed they already
    // had.
    if (id != -1 && id <= kLastStudentID) idSpeed = SeatIndexOf(id);
}

// Does the set-up that needs the links made by LinkUp, and sets started_ last, because FixedUpdate
// does nothing until that flag is true.
void CharacterAI::StartMethod() {
    const CharacterStatus* status = m_CharacterStatus.get();
    if (status && status->m_MeleeWeapon) MeleeWeaponCol = status->m_MeleeWeapon->GetComponent<engine::Collider>();
    if (const SystemManager* world = SystemManager::Instance()) m_MaxCharacter = world->MaxCharacter;
    FindMeshAndRoot();
    if (engine::Animator* animator = m_Animator.get()) CharacterChestT = animator->GetBoneTransform(ChestBone);
    // The type is looked up by name, so when no such type is registered the search is skipped and
    // KabanTrm stays as it was. Otherwise the first direct child carrying it is taken.
    if (const engine::ComponentType* kaban = engine::ComponentType::Find("Kaban")) {
        for (engine::Transform* child : transform().children()) {
            if (child && child->gameObject().GetComponent(*kaban)) {
                KabanTrm = child;
                break;
            }
        }
    }
    MoveModeOriginal = isMoveMode;
    if (status && status->HomePoint) WakeupPos = status->HomePoint->localPosition();
    // A position at the origin counts as not set, so the NPC's current position takes its place.
    // The tiny squared tolerance avoids an exact comparison of floats.
    if (SquaredDistance(WakeupPos, engine::Vec3{0, 0, 0}) < 1e-10f) WakeupPos = transform().position();
    // The random part spreads the wake-up times, so that the characters do not all share one
    // moment.
    WakeupTime = kWakeupBase + static_cast<float>(engine::Random::Range(0, kWakeupSpread));
    if (MobAItimeLoad) {
        if (CharacterAI_Time* timetable = m_CharacterAI_Time.get()) timetable->Next(SkipStart);
        // SkipStart applies to one timetable call. It is cleared here so that the first
        // ThinkTimetable does not pass it again.
        SkipStart = false;
    }
    if (!tmptrm) tmptrm = engine::GameObject::Create(gameObject().name() + "_tmptrm");
    started_ = true;
}

void CharacterAI::FindMeshAndRoot() {
    const engine::Transform& t = transform();
    for (const char* name : kModelNames) {
        if (engine::GameObject* child = DirectChild(t, name)) {
            Mesh = child;
            break;
        }
    }
    for (const char* name : kRootNames) {
        if (engine::GameObject* child = DirectChild(t, name)) {
            Root = child;
            break;
        }
    }
    // Fallback for a skeleton nested as Arm_Cat, Base, root_bone. If a link of that chain is
    // missing, Root stays null.
    if (!Root) {
        const engine::GameObject* cat = DirectChild(t, "Arm_Cat");
        const engine::GameObject* base = cat ? DirectChild(cat->transform(), "Base") : nullptr;
        if (base) Root = DirectChild(base->transform(), "root_bone");
    }
    // A body without them is still driven; the distance box then only tracks its own shown state.
    if (!Mesh || !Root) {
        // One message covers both cases; when both children are missing, it names the model.
        engine::LogWarning("{}: NPC body lacks its {} child", gameObject().name(), Mesh ? "skeleton root" : "model");
    }
}

void CharacterAI::OnEnable() {
    // OnDisable sets Disabled; without it there is nothing to restore and the method leaves at
    // once. The player's body is left alone too.
    if (!Disabled || isPlayerChara) return;
    // Starts the walk to the current patrol point again. An index of -1, which StartOnePointPatrol
    // sets, names no point yet and is skipped.
    if (Patrol && !PatrolEnd && isPatrolMode == PatrolMode::NavMesh && isPatroled >= 0) {
        if (engine::Transform* point = PatrolPointAt(isPatroled)) NavMeshStart(point);
    }
    SitRestore();
    const std::string& name = gameObject().name();
    const bool dancer = name.find("Hakutyo") != std::string::npos || name.find("Leather") != std::string::npos;
    // The dance is started again just for bodies whose name contains one of the two strings.
    // Animator and controller are enabled first, since the animation is started through the
    // controller.
    if (isActionMode != Action::DanceRotate || !dancer) return;
    if (engine::Animator* animator = m_Animator.get()) animator->setEnabled(true);
    if (PlayerRig::RigidbodyCharacterController* controller = m_RigidbodyCC.get()) {
        controller->setEnabled(true);
        controller->TryStartGenericAnime("DanceRotate", "DanceRotate", false, false, false);
    }
}

void CharacterAI::OnDisable() {
    Disabled = true;
}

// Puts a seated NPC back on its chair after a re-enable. It does nothing if the sit ability is
// already running, and moves the body just when it is about 1.73 units or more from the seat.
void CharacterAI::SitRestore() {
    PlayerRig::Ability* sit = m_Sit.get();
    SitObject* seat = m_SittingSeat.get();
    if (!SitFlag || !sit || Active(sit) || !seat) return;
    const engine::Vec3 seatPos = seat->transform().position();
    if (SquaredDistance(transform().position(), seatPos) >= kSeatSnapDistance) transform().setPosition(seatPos);
    sit->StartAbility();
}

// ---- The physics step ----

void CharacterAI::FixedUpdate() {
    // Physics steps can arrive before Start has run; without this test they would work with set-up
    // that is not done.
    if (!started_) return;
    // The order matters: StepGates advances frameCnt, which StepVisibility and the think slot
    // below both compare with the character's ID. Either call can end the step.
    if (!StepGates()) return;
    if (!StepVisibility()) return;
    if (IsRagdoll()) return;
    if (WalkStop) {
        StopMove();
        return;
    }
    NavDiagnostics();
    const int id = CharacterID();
    // frameCnt runs from 0 to m_MaxCharacter, so with a maximum of 96 a character thinks once in
    // 97 counted steps. With MobAItimeLoad set, slot 1 gives an extra turn, which also serves
    // characters whose ID the counter never reaches.
    const bool ownSlot = frameCnt == id || (frameCnt == 1 && MobAItimeLoad);
    if (ownSlot && !ThinkSuspended(isMoveMode) && !isDucking) ThinkTick();
    RecoverFall();
    ImmediateActions();
    // A handler that returns false has dealt with the whole step, so neither patrol nor the queued
    // modes run after it.
    if (!StepStateHandlers()) return;
    if (!Patrol) {
        StepWithoutPatrol();
        return;
    }
    if (PatrolPointCount() >= 1 && HealthNow() > 0 && !PatrolEnd) PatrolStep();
}

bool CharacterAI::StepGates() {
    // Each pending wait uses up one whole step. The step counter stands still meanwhile, so a
    // waiting NPC's think slot is delayed, not lost.
    if (loopWait >= 1) {
        --loopWait;
        return false;
    }
    if (IsRagdoll()) {
        // loopWait is already below 1 here, so it goes to zero or negative. The test above treats
        // such values as no wait once the ragdoll ends.
        --loopWait;
        return false;
    }
    if (StopTalkWait > 0) {
        StopMove();
        // Counts down in seconds, not steps, and holds the NPC still until the time has run out.
        StopTalkWait -= engine::Time::deltaTime();
        return false;
    }
    ++frameCnt;
    if (frameCnt > m_MaxCharacter) frameCnt = 0;
    return true;
}

// Returns half the side of the square box around the player. The NPC's place is tested first, so
// an NPC on the school ground gets kViewGround wherever the player is. The far value survives just
// when no place rule applies. heightDifference must be passed as an absolute value.
float CharacterAI::ViewRange(int npcPlace, int playerPlace, float heightDifference, float far, int fpsMinusDistance) {
    const auto a = static_cast<WorldPlace>(npcPlace);
    const auto p = static_cast<WorldPlace>(playerPlace);
    float d = far;
    if (a == WorldPlace::SchoolGround || a == WorldPlace::SchoolBaseBall) {
        d = kViewGround;
    } else if (a == WorldPlace::SchoolIn) {
        if (p == WorldPlace::SchoolOut) {
            d = kViewInsideFromOutside;
        } else if (p == WorldPlace::SchoolIn && heightDifference > kOtherFloorHeight) {
            d = 0;  // another floor of the building
        } else {
            d = kViewInside;
        }
    } else if (a == WorldPlace::SchoolOut && p == WorldPlace::SchoolIn) {
        d = kViewOutsideFromInside;
    } else if (p == WorldPlace::SchoolIn) {
        d = kViewInside;
    }
    // A negative fpsMinusDistance narrows the box, but not below kViewMin. Ranges already at or
    // below kViewMin, such as the 0 for another floor, pass through unchanged.
    if (d > kViewMin) d = std::max(d + static_cast<float>(fpsMinusDistance), kViewMin);
    return d;
}

// Returns whether the step may go on, not whether the NPC is visible: a hidden NPC still gets true
// unless coarse stepping drops this step.
bool CharacterAI::StepVisibility() {
    if (VisibleAlways) return true;
    SystemManager* world = SystemManager::Instance();
    // Without a world manager there is no player to measure against: the NPC stays as it is.
    if (!world) return true;
    pos = transform().position();
    const WorldPlace a = world->NowPlace(pos);
    float far = kViewFar;
    if (isSniper) {
        if (const engine::Camera* camera = engine::Camera::main()) far = camera->farClipPlane;
    }
    const float d = ViewRange(static_cast<int>(a), static_cast<int>(world->m_CharaPlace), std::fabs(pos.y - world->My),
                              far, SystemManager::FpsMinusDistance);
    // The box is square in x and z, so an NPC on the diagonal is shown up to about 1.41 times d
    // away. Height counts just through ViewRange.
    const bool visible = std::fabs(pos.x - world->Mx) <= d && std::fabs(pos.z - world->Mz) <= d;
    if (!visible) {
        if (engine::LookAtIK* solver = m_LookAtSolver.get()) solver->setEnabled(false);
    }
    if (HealthNow() <= 0 && IsRagdoll()) {
        // Set before the switching below, so that CharaView is skipped for a dead ragdoll while
        // its mesh and skeleton still follow the box.
        isDied = true;
        if (engine::CapsuleCollider* col = m_CapsuleCollider.get()) {
            col->setEnabled(false);
            col->isTrigger = false;
        }
    }
    // The actual state of the parts is compared with the wanted one, so the costly switching runs
    // on a change and not on each step. A body with neither part uses shownWithoutModel_ as its
    // memory.
    const bool meshDiffers = Mesh && Mesh->activeSelf() != visible;
    const bool rootDiffers = Root && Root->activeSelf() != visible;
    const bool bodyDiffers = !Mesh && !Root && shownWithoutModel_ != visible;
    if (meshDiffers || rootDiffers || bodyDiffers) {
        VisibleMesh(visible);
        shownWithoutModel_ = visible;
        if (!isDied && !isCarDrive) {
            CharaView(visible);
            // Being inside the box does not mean being on screen. The delayed check turns the
            // components off again if the render probe then reports that nothing is drawn.
            if (visible) Invoke(&CharacterAI::IsRenderedCheck, kRenderedCheckDelay);
        }
    }
    if (!LoopControl) return true;
    // With LoopControlMax at 5, the counter goes 5, 4, 3, 2, 1, 0, and the step passes at 0; the
    // next step takes it to -1 and reloads 5. One step in six runs, plus the character's own think
    // slot, which must not be dropped.
    --LoopControlNum;
    if (LoopControlNum == 0 || CharacterID() == frameCnt) return true;
    if (LoopControlNum < 0) LoopControlNum = LoopControlMax;
    return false;
}

// Copies the agent's state into fields and, if Nav_DrawPath is set, draws its path. The copies are
// made even when drawing is off.
void CharacterAI::NavDiagnostics() {
    engine::NavMeshAgent* agent = m_Agent.get();
    if (!agent) return;
    Nav_HasPath = agent->hasPath();
    Nav_PathPending = agent->pathPending();
    Nav_pathStatus = agent->pathStatus();
    Nav_UpdatePos = agent->updatePosition;
    Nav_NextPos = agent->nextPosition();
    if (!Nav_DrawPath || !Nav_HasPath) return;
    const engine::NavMeshPath& path = agent->path();
    // An unchanged path is already on the line, so the points are not sent again.
    if (path == Nav_Path) return;
    if (!line) line = gameObject().AddComponent<engine::LineRenderer>();
    engine::LineRenderer* renderer = line.get();
    if (!renderer) return;
    if (path.corners.empty()) {
        renderer->setEnabled(false);
        return;
    }
    Nav_Path = path;
    Nav_Corners = static_cast<int>(path.corners.size());
    renderer->SetPositions(path.corners);
    renderer->setEnabled(true);
}

// Runs once per slot, so hunger is counted in slots rather than seconds. Food comes first and does
// not depend on having a timetable.
void CharacterAI::ThinkTick() {
    CharacterStatus* status = m_CharacterStatus.get();
    if (status) {
        status->AddHungry(1);
        ThinkOfFood(*status);
    }
    if (isMoveMode != Move::Defend) ThinkTimetable();
    RecoverInvalidPosition();
}

// Looks at the first carried item alone. Food needs Hungry above 5, a drink or medicine above 1;
// other kinds are ignored, even if something edible lies behind them.
void CharacterAI::ThinkOfFood(const CharacterStatus& status) {
    if (status.items.empty() || (isPlayerChara && !EatFlag)) return;
    const ItemSub* first = status.items.front().get();
    if (!first) return;
    const ItemSub::Type kind = first->itemType;
    if (kind == ItemSub::Type::Eat) {
        if (status.Hungry > 5) Eat();
        return;
    }
    if ((kind == ItemSub::Type::Drink || kind == ItemSub::Type::Medicine) && status.Hungry > 1) Drink();
}

void CharacterAI::ThinkTimetable() {
    CharacterAI_Time* timetable = m_CharacterAI_Time.get();
    if (!timetable) return;
    const int id = CharacterID();
    SystemManager* world = SystemManager::Instance();
    // The bounds test comes before the lookup: an ID of -1 or one past the end of the table takes
    // the ordinary path below.
    const bool inTable = world && id >= 0 && static_cast<size_t>(id) < world->AItimeUpdate.size();
    if (inTable && world->AItimeUpdate[static_cast<size_t>(id)]) {
        SkipStart = false;
        timetable->Next(true);
        // The world manager's flag is a one-time request. If it stayed set, the timetable would be
        // forced on at each think turn.
        world->AItimeUpdate[static_cast<size_t>(id)] = false;
    } else {
        timetable->Next(SkipStart);
        SkipStart = false;
    }
    // Tested after the timetable call, which may have given the NPC new work. Completion is
    // handled here just when the patrol has ended and no action is running or queued.
    if (PatrolEnd && !Patrol && isActionMode == Action::None && nextActionMode == Action::None) CheckComplite();
}

void CharacterAI::RecoverInvalidPosition() {
    const engine::Vec3 p = transform().position();
    // A NaN height compares false with any limit, so RecoverFall cannot catch it. A position of
    // (12, NaN, NaN) becomes (12, 1, 0).
    if (!std::isnan(p.y)) return;
    PlaceBody(ZeroIfNaN({p.x, kRestoreYLow, p.z}));
}

void CharacterAI::RecoverFall() {
    const engine::Vec3 p = transform().position();
    // Written as a negated less-than so that a NaN height also returns here and is left to
    // RecoverInvalidPosition.
    if (!(p.y < kFallLimitY)) return;
    PlaceBody({p.x, p.z > kRestoreHighZ ? kRestoreYHigh : kRestoreYLow, p.z});
    engine::Rigidbody* body = m_Rigidbody.get();
    engine::CapsuleCollider* col = m_CapsuleCollider.get();
    // A body that falls under physics with its collider off has no capsule to land on and would
    // drop again from the restored height. Kinematic bodies and those without gravity keep their
    // collider state.
    if (body && col && body->useGravity && !body->isKinematic && !col->enabled()) {
        col->setEnabled(true);
        col->isTrigger = false;
    }
}

// Shared by both recoveries. The old rotation is not kept, and the motion is reset after the move
// so that it applies to the new place.
void CharacterAI::PlaceBody(const engine::Vec3& at) {
    transform().SetPositionAndRotation(at, engine::Quat{1, 0, 0, 0});
    ResetBodyMotion();
}

void CharacterAI::ImmediateActions() {
    if (isActionMode == Action::ResetAbility) {
        if (PlayerRig::RigidbodyCharacterController* controller = m_RigidbodyCC.get())
            controller->TryStopAllAbilities();
        // Cleared before CheckComplite so that the reset runs once and the completion check finds
        // no action in progress.
        isActionMode = Action::None;
        CheckComplite();
        return;
    }
    if (isActionMode == Action::ColliderOff) SitDisableColFlag = true;
}

// Handlers may change isMoveMode themselves, and a true result lets the rest of the same step act
// on the new mode. StepGotoHome, for example, sets up a patrol that PatrolStep can take up at
// once.
bool CharacterAI::StepStateHandlers() {
    switch (isMoveMode) {
        case Move::Runaway:
            Runaway();
            break;
        case Move::Goumon_Kousoku:
            StepGoumonKousoku();
            break;
        case Move::Itagaki:
            // Held back while a generic ability is playing. Until the patrol has ended, this mode
            // ends the step here in either case.
            if (!Active(m_Generic.get())) Itagaki();
            if (!PatrolEnd) return false;
            break;
        case Move::GotoSeatAuto:
            SitSeatAuto(false);
            break;
        case Move::SitClubSeat:
            return StepSitClubSeat();
        case Move::SitMySeat:
            return StepSitMySeat();
        case Move::GotoHome:
            StepGotoHome();
            break;
        default:
            break;
    }
    return true;
}

void CharacterAI::StepGoumonKousoku() {
    PlayerRig::RigidbodyCharacterController* controller = m_RigidbodyCC.get();
    // The body is not moved until the controller accepts the animation. A refused start leaves the
    // mode as it is, so it is tried again on the next step.
    if (!controller || !controller->TryStartGeneric("Goumon_Kousoku")) return;
    transform().setLocalPosition(kRestraintPosition);
    transform().setLocalRotation(engine::math::AngleAxis(kRestraintYawDegrees, engine::math::Up()));
    // Physics would otherwise push or drop the body from the fixed pose.
    if (engine::Rigidbody* body = m_Rigidbody.get()) body->isKinematic = true;
}

bool CharacterAI::StepSitClubSeat() {
    // No club chair can be marked on a body yet, so the walk to a club seat cannot start; an NPC in a
    // changed outfit goes back to its other body instead.
    if (isClothChanged && RestoreCloth) {
        // The flag stays true when PutUniformBack reports failure.
        isClothChanged = !PutUniformBack();
        if (CharacterAI* other = RestoreCloth->GetComponent<CharacterAI>()) {
            other->isActionMode = Action::SleepDiss;
            other->isClothChanged = false;
        }
        isActionMode = Action::None;
        // Deactivated last, after the state of both bodies has been written.
        gameObject().SetActive(false);
        return false;
    }
    ReportSeatFault("club seat");
    return false;
}

bool CharacterAI::StepSitMySeat() {
    if (!m_MySeat) {
        const CharacterStatus* status = m_CharacterStatus.get();
        // Catches a seat that was assigned after LinkUp had run.
        if (status && status->MySeat) m_MySeat = status->MySeat->GetComponent<SitObject>();
    }
    SitObject* seat = m_MySeat.get();
    if (!seat) {
        ReportSeatFault("own seat");
        return false;
    }
    OnePointWalk(*seat);
    return true;
}

void CharacterAI::ReportSeatFault(const char* what) {
    // The seat modes come back here on each step, so one flag limits the warning to once per NPC.
    // Both kinds of seat share it.
    if (seatFaultReported_) return;
    seatFaultReported_ = true;
    engine::LogWarning("{}: no {} to walk to; the NPC waits in {}", gameObject().name(), what,
                       isMoveMode == Move::SitMySeat ? "SitMySeat" : "SitClubSeat");
}

// Turns a seat into an ordinary walk: a patrol with one point, in mode Goto, with Sit queued as
// the next action. The collider goes off at the start of the walk, and SitDisableColFlag records
// that.
void CharacterAI::OnePointWalk(SitObject& seat) {
    SitEventObj = &seat;
    Agent_Target = &seat.transform();
    StartOnePointPatrol(seat.transform());
    ActiveCol(false);
    SitDisableColFlag = true;
    ChangeMoveMode(Move::Goto);
    nextActionMode = Action::Sit;
}

void CharacterAI::StartOnePointPatrol(engine::Transform& goal) {
    isPatroled = -1;
    PatrolEnd = false;
    MoveComplite = false;
    // A list of its own with the goal alone: the list the NPC held may be a timetable entry's, and
    // points after the goal would send it on past it.
    if (!onePointPatrol_) onePointPatrol_ = SharedData<TransformList>::Make({});
    onePointPatrol_->assign(1, engine::Ref<engine::Transform>(&goal));
    PatrolPoint = onePointPatrol_;
    Patrol = true;
}

void CharacterAI::StepGotoHome() {
    const CharacterStatus* status = m_CharacterStatus.get();
    engine::Transform* home = status ? status->HomePoint.get() : nullptr;
    // Without a home point the mode is left unchanged, so the lookup is repeated on later steps.
    if (!home) return;
    Agent_Target = home;
    StartOnePointPatrol(*home);
    isPatrolMode = PatrolMode::NavMesh;
    ChangeMoveMode(Move::Goto);
    NavMeshStart(home);
    if (engine::NavMeshAgent* agent = m_Agent.get()) agent->stoppingDistance = kHomeStoppingDistance;
    if (ChatEvent* chat = m_chatEvent.get()) {
        // The highest index passed is 3, which keeps the choice inside the four greetings.
        chat->str_Aisatu = kHomeGreetings[engine::Random::Range(0, static_cast<int>(std::size(kHomeGreetings)) - 1)];
    }
}

void CharacterAI::StepWithoutPatrol() {
    // A Defender runs Defend in whatever mode it is. The mode is read afresh after each call
    // because Defend and Attack may change it.
    if (isMoveMode == Move::Defend || isPurposeMode == PurposeMode::Defender) Defend();
    if (isMoveMode == Move::Attack) Attack();
    const Move m = isMoveMode;
    if (m == Move::Chase || m == Move::Goto || m == Move::Defend || m == Move::Return || m == Move::Runaway) {
        AllMove();
    }
    // Idle lasts one step: the NPC stops, the mode becomes None, and CheckComplite can then choose
    // what follows.
    if (isMoveMode == Move::Idle) {
        StopMove();
        isMoveMode = Move::None;
        CheckComplite();
    }
    QueuedDispatch();
}

// Starts at most one queued mode, with chase or defend first. An action waits for MoveComplite and
// path motion for NavReturned; until then the request stays queued and is tested again on the next
// step.
void CharacterAI::QueuedDispatch() {
    bool started = false;
    if (nextMoveMode == Move::Chase || nextMoveMode == Move::Defend) started = DispatchChase();
    if (!started && nextMoveMode == Move::Action && MoveComplite) {
        // Copied before the queue is cleared, and set before the mode change, so that the new mode
        // starts with its action in place.
        isActionMode = nextActionMode;
        nextActionMode = Action::None;
        ChangeMoveMode(Move::Action);
        nextMoveMode = Move::None;
        started = true;
    }
    if (!started && nextMoveMode == Move::PathMotion && NavReturned) ChangeMoveMode(Move::PathMotion);
    // A queued target is taken over once its mode has started or when no mode is queued. Taking it
    // earlier would redirect the movement still under way.
    if (started || nextMoveMode == Move::None) {
        if (nextTarget) {
            Agent_Target = nextTarget;
            nextTarget = nullptr;
        }
    }
    ActionCheck(isActionMode, true);
}

// Returns false without clearing nextMoveMode, so a refused chase is tried again later. AttackTime
// is reset even if the target then proves missing or within 1 unit.
bool CharacterAI::DispatchChase() {
    const bool attemptUnderWay = isMoveMode == Move::Attack && waitcnt > 0 && AttackTime < kAttackAttemptLimit;
    if (attemptUnderWay) return false;
    AttackTime = 0;
    const engine::Transform* target = Agent_Target.get();
    if (!target || ShootableWeaponFlag) return false;
    if (SquaredDistance(target->position(), transform().position()) <= kChaseDispatchRange) return false;
    ChangeMoveMode(Move::Chase);
    nextMoveMode = Move::None;
    return true;
}

// ---- Level of detail ----

bool CharacterAI::IsBusy() const {
    return Busy(isMoveMode);
}

float CharacterAI::HealthNow() const {
    const PlayerRig::Health* health = m_Health.get();
    // A body without a Health component counts as alive, since callers test for zero or less.
    return health ? health->m_CurrentHealth : 1.0f;
}

// Switches the parts that cost time or react to physics. ShowBody or HideBody must run before
// HandBodyToAgent, which reads the constraints they set to tell whether the body is frozen.
void CharacterAI::CharaView(bool visible) {
    // A dead body is never shown again by the distance box.
    if (HealthNow() <= 0 && visible) return;
    if (engine::Animator* animator = m_Animator.get()) animator->setEnabled(visible);
    if (ChatEvent* chat = m_chatEvent.get()) chat->setEnabled(visible);
    if (RagdollGenerater* ragdoll = m_RagdollGenerater.get(); ragdoll && !isDied) ragdoll->setEnabled(visible);
    engine::Rigidbody* body = m_Rigidbody.get();
    if (body && UseGravity) body->isKinematic = !visible;
    if (visible) {
        ShowBody(body);
    } else {
        HideBody(body);
    }
    PlayerRig::RigidbodyCharacterController* controller = m_RigidbodyCC.get();
    // While the NPC sits, the controller is left as it is.
    if (controller && !Active(m_Sit.get())) controller->setEnabled(visible);
    if (engine::CapsuleCollider* col = m_CapsuleCollider.get(); col && !ColliderOFF_Freeze) {
        col->setEnabled(visible);
        if (visible) col->isTrigger = false;
    }
    if (body && UseGravity) body->useGravity = visible;
    // Out of the box nobody sees it steer.
    if (engine::NavMeshAgent* agent = m_Agent.get()) agent->SteerUnseen(!visible);
    HandBodyToAgent(body);
}

void CharacterAI::HideBody(engine::Rigidbody* body) {
    if (body) body->constraints = engine::RigidbodyConstraints::FreezeAll;
    const SaveGameManager* save = SaveGameManager::Instance();
    // Without a save manager, coarse stepping counts as allowed.
    const bool skipAI = save ? save->SkipAI : true;
    if (skipAI && !IsBusy()) {
        LoopControl = true;
        LoopControlBai = LoopControlMax;
    }
}

void CharacterAI::ShowBody(engine::Rigidbody* body) {
    // A body frozen with its collider off keeps its constraints and its step rate even when it
    // comes into view.
    if (ColliderOFF_Freeze) return;
    // Lets physics move the body again while keeping it from tipping over.
    if (body) body->constraints = engine::RigidbodyConstraints::FreezeRotation;
    LoopControl = false;
    LoopControlBai = 1;
}

// Decides who moves the body. When the controller is off, the bridge goes off too and the agent
// writes the position itself if it has a path. Without this, an agent with updatePosition off
// would plan a route while the body stayed put.
void CharacterAI::HandBodyToAgent(const engine::Rigidbody* body) {
    engine::NavMeshAgent* agent = m_Agent.get();
    PlayerRig::AIAgent* bridge = m_naveMeshAgentBridge.get();
    PlayerRig::RigidbodyCharacterController* controller = m_RigidbodyCC.get();
    const bool controllerOn = controller && controller->enabled();
    if (bridge && bridge->enabled() && !controllerOn) {
        bridge->setEnabled(false);
        if (agent && agent->hasPath()) agent->updatePosition = true;
    }
    const bool frozen = body && body->constraints == engine::RigidbodyConstraints::FreezeAll;
    if (!frozen || !agent || !agent->enabled() || !agent->hasPath()) return;
    // A hidden NPC on a path keeps walking it, moved by the agent alone.
    agent->updatePosition = true;
    if (bridge) bridge->setEnabled(false);
    if (controller) controller->setEnabled(false);
    if (engine::Animator* animator = m_Animator.get()) animator->setEnabled(false);
}

void CharacterAI::VisibleMesh(bool show) {
    if (engine::GameObject* mesh = Mesh.get()) mesh->SetActive(show);
    if (engine::GameObject* root = Root.get()) root->SetActive(show);
    if (ChatEvent* chat = m_chatEvent.get()) chat->ShowGreetingVolume(show);
}

void CharacterAI::IsRenderedCheck() {
    const IsRendered* probe = m_IsRendered.get();
    // Mesh and skeleton stay active here, so the distance box sees no difference and does not
    // switch the components back on by itself until the NPC has left the box and come back.
    if (probe && !probe->_isRendered) CharaView(false);
}

void CharacterAI::AnimeOFF_NoRender() {
    IsRenderedCheck();
}

void CharacterAI::SitAnimeStartAnimeOFF() {
    if (PlayerRig::Ability* sit = m_Sit.get()) sit->StartAbility();
    // The delay gives the sit animation time to play before it may be switched off.
    Invoke(&CharacterAI::SitAnimeOFFonNoRender, kSitRenderedCheckDelay);
}

void CharacterAI::SitAnimeOFFonNoRender() {
    const IsRendered* probe = m_IsRendered.get();
    // The NPC may have stood up during the delay; then its components are left running.
    if (probe && !probe->_isRendered && Active(m_Sit.get())) CharaView(false);
}

}  // namespace game
