/*
 * Walks an object from point to point of a path, spending a distance budget of speed times time in
 * each step. StartMove resets the walk and picks the first target, Step moves toward it, and
 * arrive picks the next target or ends the walk according to the loop type. Stop only clears the
 * moving flag, so after it a new StartMove begins the path afresh.
 */
#include "engine/anim/SplineMove.h"

#include <cmath>

#include "engine/anim/AnimSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

KV_ENUM(engine::SplineLoopType, "None", "Loop", "PingPong");
KV_REGISTER_COMPONENT(SplineMove);

namespace {
// Bounds the work of one step when points lie on top of each other.
constexpr int kMaxPointsPerStep = 64;
}  // namespace

void SplineMove::Reflect(Reflector<SplineMove>& r) {
    r.field("pathContainer", &SplineMove::pathContainer)
        .field("onStart", &SplineMove::onStart)
        .field("moveToPath", &SplineMove::moveToPath)
        .field("loopType", &SplineMove::loopType)
        .field("speed", &SplineMove::speed)
        .field("orientToPath", &SplineMove::orientToPath)
        .field("endMessage", &SplineMove::endMessage)
        .property("moving", &SplineMove::isMoving)
        .property("ended", &SplineMove::hasEnded)
        .property("currentPoint", &SplineMove::currentPoint)
        .property("loops", &SplineMove::loops)
        .method("StartMove", &SplineMove::StartMove)
        .method("Stop", &SplineMove::Stop);
}

void SplineMove::Start() {
    if (onStart) StartMove();
}

void SplineMove::OnEnable() {
    if (AnimSystem* system = Engine::Get().system<AnimSystem>()) system->Add(*this);
}

void SplineMove::OnDisable() {
    if (AnimSystem* system = Engine::Get().system<AnimSystem>()) system->Remove(*this);
}

void SplineMove::StartMove() {
    PathManager* path = pathContainer.get();
    if (!path || path->pointCount() == 0) {
        LogError("SplineMove on \"{}\": no path with points to move on", gameObject().name());
        moving_ = false;
        return;
    }
    ended_ = false;
    loops_ = 0;
    direction_ = 1;
    target_ = 0;
    if (!moveToPath) {
        transform().setPosition(path->point(0));
        // Already standing on point 0, the mover heads for point 1. A one-point path keeps target
        // 0, which the next Step reaches at once.
        target_ = path->pointCount() > 1 ? 1 : 0;
    }
    moving_ = true;
}

// Reached the point being walked to: picks the next one. False when the walk is over.
bool SplineMove::arrive(size_t count) {
    int last = static_cast<int>(count) - 1;
    if (direction_ > 0 && target_ < last) {
        ++target_;
        return true;
    }
    if (direction_ < 0 && target_ > 0) {
        --target_;
        return true;
    }
    if (loopType == SplineLoopType::None || last == 0) {
        moving_ = loopType != SplineLoopType::None;  // a looping one-point path just stays there
        ended_ = !moving_;
        return false;
    }
    ++loops_;
    if (loopType == SplineLoopType::Loop) {
        target_ = 0;  // round again, walking from the last point back to the first
        direction_ = 1;
        return true;
    }
    // Turning back skips the end point just reached: with four points, arriving at 3 makes the
    // direction -1 and the next target 2.
    direction_ = -direction_;
    target_ += direction_;
    return true;
}

void SplineMove::Step(float deltaSeconds) {
    if (!moving_) return;
    PathManager* path = pathContainer.get();
    size_t count = path ? path->pointCount() : 0;
    if (count == 0) {
        LogWarning("SplineMove on \"{}\": its path is gone; stopping", gameObject().name());
        moving_ = false;
        return;
    }
    // The path may have lost points since the last step, so the target is pulled back to the last
    // one that exists.
    if (target_ >= static_cast<int>(count)) target_ = static_cast<int>(count) - 1;
    float remaining = speed * deltaSeconds;
    // Written as a negation so that NaN stops here too, along with zero or negative travel.
    if (!(remaining > 0)) return;
    Transform& t = transform();
    Vec3 start = t.position();
    Vec3 pos = start;
    // Distance left over at a point carries into the next segment: with 2.5 m to go and a point 1
    // m away, 1.5 m are walked beyond it. This keeps the speed constant at any frame rate.
    for (int i = 0; i < kMaxPointsPerStep && remaining > 0; ++i) {
        Vec3 goal = path->point(static_cast<size_t>(target_));
        float d = math::Distance(pos, goal);
        if (d > remaining) {
            // The distance exceeds a positive remainder here, so it cannot be zero in the
            // division.
            pos += (goal - pos) * (remaining / d);
            break;
        }
        pos = goal;
        remaining -= d;
        if (!arrive(count)) break;
    }
    t.setPosition(pos);
    Vec3 travel = pos - start;
    // Dropping the height keeps the object upright on slopes, and the length test below skips
    // purely vertical travel, which has no heading.
    travel.y = 0;
    if (orientToPath && glm::dot(travel, travel) > 1e-12f) t.setRotation(math::LookRotation(glm::normalize(travel)));
    // Sent after the final position is set, and once per walk, because later steps return early
    // until StartMove clears the ended flag.
    if (ended_ && !endMessage.empty()) gameObject().SendMessage(endMessage);
}

}  // namespace engine
