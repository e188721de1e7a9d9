/*
 * Opens a door for bodies in its trigger, either through an Animator's "Open" bool or by moving
 * two leaves from script. In script mode, entering sets Open and registers the door with
 * SystemManager; DoorAnime then advances the Slide or Rotate offset, places the leaves, and
 * unregisters the door once it is shut and empty. HitCnt counts the bodies inside and is shared by
 * the trigger events, the presence check and that final test. Awake must run first, since it
 * records the shut pose that the offsets are added to.
 */
#include "game/world/DoorOpen.h"

#include <cmath>
#include <span>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/core/SystemManager.h"

namespace game {

KV_REGISTER_COMPONENT(DoorOpen);
KV_ENUM(game::DoorOpen::OpenType, "Rotate", "Slide");

void DoorOpen::Reflect(engine::Reflector<DoorOpen>& r) {
    r.field("ScriptAnimationON", &DoorOpen::ScriptAnimationON)
        .field("animator", &DoorOpen::animator)
        .field("DoorL", &DoorOpen::DoorL)
        .field("DoorR", &DoorOpen::DoorR)
        .field("openType", &DoorOpen::openType)
        .field("moveXYZ", &DoorOpen::moveXYZ)
        .field("RotateLimit", &DoorOpen::RotateLimit)
        .field("SlideLimit", &DoorOpen::SlideLimit)
        .field("Speed", &DoorOpen::Speed)
        .field("Slide", &DoorOpen::Slide)
        .field("Rotate", &DoorOpen::Rotate)
        .field("HitCnt", &DoorOpen::HitCnt)
        .field("Open", &DoorOpen::Open)
        .field("OpenedWaitCnt", &DoorOpen::OpenedWaitCnt)
        .field("m_OcclusionPortal", &DoorOpen::m_OcclusionPortal)
        .method("DoorAnime", &DoorOpen::DoorAnime)
        .method("DoorClose", &DoorOpen::DoorClose)
        .method("DoorHitObjCheck", &DoorOpen::DoorHitObjCheck)
        .method("DoorCloseInstant", &DoorOpen::DoorCloseInstant);
}

void DoorOpen::Awake() {
    if (!ScriptAnimationON && !animator) {
        animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
        if (!animator) animator = engine::Ref<engine::Animator>(GetComponentInChildren<engine::Animator>(true));
    }
    // The leaves must stand shut at this point: their pose here is the zero from which later
    // offsets are measured.
    if (engine::GameObject* l = DoorL.get()) {
        PosOriginalL = l->transform().localPosition();
        RotateOriginalL = l->transform().localEulerAngles();
    }
    if (engine::GameObject* r = DoorR.get()) {
        PosOriginalR = r->transform().localPosition();
        RotateOriginalR = r->transform().localEulerAngles();
    }
    if (!m_OcclusionPortal) m_OcclusionPortal = engine::Ref<engine::OcclusionPortal>(GetComponent<engine::OcclusionPortal>());
}

bool DoorOpen::Opens(const engine::Collider& other) {
    if (other.isTrigger) return false;
    return other.CompareTag("Player") || other.CompareTag("Character 1") || other.CompareTag("Enemy") ||
           other.CompareTag("Car");
}

void DoorOpen::OnTriggerEnter(engine::Collider& other) {
    if (!enabled() || !Opens(other)) return;
    HitCnt += 1;
    // A new arrival restarts the wait, putting off the next presence check.
    OpenedWaitCnt = 0;
    if (engine::Animator* a = animator.get()) a->SetBool("Open", true);
    if (ScriptAnimationON) {
        Open = true;
        if (SystemManager* sm = SystemManager::Instance()) sm->DoorAnimeObjSet(this);
    }
    if (engine::OcclusionPortal* portal = m_OcclusionPortal.get()) portal->open = true;
}

void DoorOpen::OnTriggerExit(engine::Collider& other) {
    if (!enabled() || !Opens(other)) return;
    // DoorHitObjCheck can zero the count before a body's exit arrives, so the count is held at
    // zero rather than going negative.
    if (HitCnt > 0) HitCnt -= 1;
    if (HitCnt == 0) DoorClose();
}

void DoorOpen::DoorClose() {
    if (engine::Animator* a = animator.get()) a->SetBool("Open", false);
    if (ScriptAnimationON) Open = false;
}

// Only the state is cleared here; the leaves take the shut pose when DoorAnime next places them.
void DoorOpen::DoorCloseInstant() {
    Open = false;
    OpenedWaitCnt = 0;
    const int a = Axis();
    if (openType == OpenType::Slide)
        Slide[a] = 0;
    else
        Rotate[a] = 0;
}

int DoorOpen::Axis() const {
    if (moveXYZ >= 0 && moveXYZ <= 2) return moveXYZ;
    engine::LogWarning("DoorOpen on {}: moveXYZ {} is not an axis, using x", name(), moveXYZ);
    return 0;
}

// Confirms that someone is still near a door that has stood open, in case HitCnt no longer matches
// reality. An empty sphere zeroes the count and starts closing. Only whether anything was found
// matters, so a full buffer does no harm.
bool DoorOpen::DoorHitObjCheck() {
    OpenedWaitCnt = 0;
    std::array<engine::Ref<engine::Collider>, MaxBuffer> found{};
    const int mask = static_cast<int>(engine::Layers::GetMask({"Player", "Enemy"}));
    const int n = engine::Physics::OverlapSphereNonAlloc(transform().position(), kPresenceRadius,
                                                         std::span<engine::Ref<engine::Collider>>(found), mask);
    if (n > 0) return true;
    HitCnt = 0;
    DoorClose();
    return false;
}

void DoorOpen::StepSlide(int a, float dt) {
    if (Open) {
        Slide[a] += dt * Speed;
        if (Slide[a] > SlideLimit) {
            Slide[a] = SlideLimit;
            // Once fully open, each further step passes the limit again and is counted. The
            // presence check resets the counter, so it repeats at intervals instead of running
            // every frame.
            OpenedWaitCnt += 1;
            if (OpenedWaitCnt > kSlideCheckFrames) DoorHitObjCheck();
        }
        return;
    }
    Slide[a] -= dt * Speed;
    if (Slide[a] < 0) Slide[a] = 0;
}

void DoorOpen::StepRotate(int a, float dt) {
    if (Open) {
        // Rotation is in degrees, hence the larger factor: Speed 1 over 0.02 s turns 4 degrees,
        // where a slide would move 0.02 units.
        Rotate[a] += dt * Speed * 200;
        if (Rotate[a] > RotateLimit) {
            Rotate[a] = RotateLimit;
            OpenedWaitCnt += 1;
            if (OpenedWaitCnt > kRotateCheckFrames) DoorHitObjCheck();
        }
        return;
    }
    Rotate[a] -= dt * Speed * 200;
    if (Rotate[a] < 0) Rotate[a] = 0;
}

namespace {

using engine::math::SameBits;

// Setting a transform to the value it holds changes nothing anyone sees, but it would move the
// leaf's collider in the physics world again. With a door's last turns (given while its opening
// stands still) a leaf already where it belongs is left alone; without them it is placed.
void SlideLeaf(engine::Transform& t, const engine::Vec3& position, bool check) {
    if (check && SameBits(t.localPosition(), position)) return;
    t.setLocalPosition(position);
}

void TurnLeaf(engine::Transform& t, const engine::Vec3& angles, DoorOpen::LeafTurn* last) {
    if (!last) {
        t.setLocalRotation(DoorOpen::LeafRotation(angles));
        return;
    }
    // The rotation is compared as well as the angles, so a leaf turned by something else is put
    // back. The stored rotation is read back from the transform, which keeps the bitwise test
    // valid even if the setter adjusts it.
    if (last->made && SameBits(angles, last->angles) && SameBits(t.localRotation(), last->rotation)) return;
    t.setLocalRotation(DoorOpen::LeafRotation(angles));
    *last = {true, angles, t.localRotation()};
}

}  // namespace

// Builds the rotation directly when exactly one angle is non-zero and otherwise falls back to
// Euler. For (0, 90, 0) the axis is y and both w and y are about 0.7071.
engine::Quat DoorOpen::LeafRotation(const engine::Vec3& angles) {
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        if (angles[i] == 0) continue;
        if (axis >= 0) return engine::math::Euler(angles);
        axis = i;
    }
    // All-zero angles leave axis at -1. NaN compares unequal to zero and so gets picked as an
    // axis, which is why finiteness is tested here.
    if (axis < 0 || !std::isfinite(angles[axis])) return engine::math::Euler(angles);
    engine::Vec3 unit(0, 0, 0);
    unit[axis] = 1;
    // The same half-angle turn the full product starts from; with a sine or cosine of exactly 0 the
    // signs of the zero products would matter, so that rare case takes the full product.
    const engine::Quat q = glm::angleAxis(angles[axis] * engine::math::kDeg2Rad, unit);
    const float sine = axis == 0 ? q.x : axis == 1 ? q.y : q.z;
    if (q.w == 0 || sine == 0) return engine::math::Euler(angles);
    return {q.w, axis == 0 ? sine : 0.0f, axis == 1 ? sine : 0.0f, axis == 2 ? sine : 0.0f};
}

// The leaves part in opposite directions: the left adds the offset and the right subtracts it.
// With shut angles of 0 and a y offset of 90, they end at 90 and -90.
void DoorOpen::PlaceLeaves(const Leaves& leaves, bool sliding, const std::array<float, 3>& slide,
                           const std::array<float, 3>& rotate, std::array<LeafTurn, 2>* turns) {
    const engine::Vec3 s(slide[0], slide[1], slide[2]);
    const engine::Vec3 r(rotate[0], rotate[1], rotate[2]);
    if (engine::GameObject* l = leaves.left) {
        if (sliding)
            SlideLeaf(l->transform(), leaves.posL + s, turns);
        else
            TurnLeaf(l->transform(), leaves.rotL + r, turns ? &(*turns)[0] : nullptr);
    }
    if (engine::GameObject* rt = leaves.right) {
        if (sliding)
            SlideLeaf(rt->transform(), leaves.posR - s, turns);
        else
            TurnLeaf(rt->transform(), leaves.rotR - r, turns ? &(*turns)[1] : nullptr);
    }
}

void DoorOpen::DoorAnime() {
    const int a = Axis();
    const float dt = engine::Time::deltaTime();
    const bool sliding = openType == OpenType::Slide;
    // Exact comparison with this value works because the steps clamp to the limit or to 0: at a
    // limit of 90, a step to 94 is cut back to 90, so the door counts as still.
    const float before = sliding ? Slide[a] : Rotate[a];
    if (sliding)
        StepSlide(a, dt);
    else
        StepRotate(a, dt);
    // A door held open or shut most likely finds its leaves where it left them: they are checked
    // before being placed again. A moving door places them straight away.
    const bool still = (sliding ? Slide[a] : Rotate[a]) == before;
    PlaceLeaves({DoorL.get(), DoorR.get(), PosOriginalL, PosOriginalR, RotateOriginalL, RotateOriginalR}, sliding,
                Slide, Rotate, still ? &turns_ : nullptr);
    // This comes after the leaves are placed, so the shut pose is applied before the door is
    // unregistered. The portal stays open until then, as a partly open door can still be seen
    // through.
    if (HitCnt == 0 && !Open && Rotate[a] == 0 && Slide[a] == 0) {
        if (SystemManager* sm = SystemManager::Instance()) sm->DoorAnimeObjDestory(this);
        if (engine::OcclusionPortal* portal = m_OcclusionPortal.get()) portal->open = false;
    }
}

}  // namespace game
