/*
 * Advances animators, path movers, tweens, sequences and look-at solvers from two entry points:
 * the fixed step takes the animators tied to physics, the pass after Update takes the other
 * animators and everything else. Animators queue their events while advancing, and the events are
 * sent once that pass is through. Callbacks may register or remove items in the middle of a walk,
 * so the component and sequence walks go by index, and removing one of these only empties its
 * entry until the walk is over.
 */
#include "engine/anim/AnimSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/LookAtIK.h"
#include "engine/anim/PathManager.h"
#include "engine/anim/SplineMove.h"
#include "engine/anim/TweenSequence.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

KV_REGISTER_SYSTEM(AnimSystem);

namespace {
constexpr size_t kReservedEvents = 256;
constexpr size_t kReservedSequences = 64;
// Handlers may advance animators and so queue more events into the walk; a handler that keeps
// replaying its own event would never let the walk end.
constexpr size_t kMaxEventsPerWalk = 10000;

// Slow at both ends and fastest in the middle: 0 gives 0, 0.25 about 0.15, 0.5 gives 0.5 and 1
// gives 1.
float EaseInOutSine(float t) {
    return 0.5f - 0.5f * std::cos(t * math::kPi);
}
}  // namespace

AnimSystem::AnimSystem() {
    pending_.reserve(kReservedEvents);
    sequences_.reserve(kReservedSequences);
}

template <typename T>
void AnimSystem::RemoveFrom(std::vector<Ref<T>>& list, T& item) {
    // Cleared in place: removal may happen while a list is being walked; Compact drops the holes.
    Ref<T> ref(&item);
    for (auto& r : list)
        if (r == ref) r = Ref<T>();
}

template <typename T>
void AnimSystem::Compact(std::vector<Ref<T>>& list) {
    // An empty reference is either a removed entry or one whose object is gone. The order of the
    // others is kept.
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<T>& r) { return !r; }), list.end());
}

void AnimSystem::Add(Animator& a) {
    animators_.emplace_back(&a);
}
void AnimSystem::Remove(Animator& a) {
    RemoveFrom(animators_, a);
}
void AnimSystem::Add(LookAtIK& ik) {
    lookAts_.emplace_back(&ik);
}
void AnimSystem::Remove(LookAtIK& ik) {
    RemoveFrom(lookAts_, ik);
}
void AnimSystem::Add(PathManager& p) {
    paths_.emplace_back(&p);
}
void AnimSystem::Remove(PathManager& p) {
    RemoveFrom(paths_, p);
}
void AnimSystem::Add(SplineMove& m) {
    movers_.emplace_back(&m);
}
void AnimSystem::Remove(SplineMove& m) {
    RemoveFrom(movers_, m);
}

// Returns the first match in order of registration, so of two paths with the same name the earlier
// one wins; null when there is none.
PathManager* AnimSystem::FindPath(std::string_view name) const {
    for (const auto& ref : paths_) {
        PathManager* p = ref.get();
        if (p && p->gameObject().name() == name) return p;
    }
    return nullptr;
}

void AnimSystem::OnFixedStep(float dt) {
    advanceAnimators(true, dt);
    DispatchEvents();
}

void AnimSystem::OnAfterUpdate() {
    advanceAnimators(false, 0);
    DispatchEvents();
    stepMovers(Time::deltaTime());
    stepTweens(Time::deltaTime());
    stepSequences(Time::deltaTime());
    solveLookAts();
    // Closing the holes shifts the entries, so it waits until the walks above are done.
    Compact(animators_);
    Compact(lookAts_);
    Compact(paths_);
    Compact(movers_);
}

// The mode check puts an animator in just one of the two passes. The fixed step length is read
// only for physics animators, which is why the other pass can hand in 0.
void AnimSystem::advanceAnimators(bool physicsStep, float fixedDt) {
    // The size is read again each time, so an animator registered by another one's advance is
    // still reached in this pass.
    for (size_t i = 0; i < animators_.size(); ++i) {
        Animator* a = animators_[i].get();
        if (!a || !a->advancesNow()) continue;
        bool physics = a->updateMode == AnimatorUpdateMode::AnimatePhysics;
        if (physics != physicsStep) continue;
        float dt = physics                                             ? fixedDt
                   : a->updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime()
                                                                       : Time::deltaTime();
        a->advance(dt);
    }
}

// The event is stored by address and must belong to the given controller, whose shared ownership
// keeps it valid until it is sent.
void AnimSystem::QueueEvent(Ref<Animator> animator, const std::shared_ptr<const AnimatorController>& controller,
                            const AnimationEventDef& event) {
    pending_.push_back(PendingEvent{animator, controller, &event});
}

void AnimSystem::DispatchEvents() {
    if (dispatching_) return;  // an event handler advanced an animator: its events join this walk
    dispatching_ = true;
    for (size_t i = 0; i < pending_.size(); ++i) {
        if (i == kMaxEventsPerWalk) {
            LogError("animation events: more than {} in one step; the rest are dropped", kMaxEventsPerWalk);
            break;
        }
        Animator* a = pending_[i].animator.get();
        // The animator may have been destroyed or switched off since it queued the event, even by
        // a handler earlier in this walk.
        if (!a || !a->gameObject().activeInHierarchy()) continue;
        // This refers to the controller's data, not to pending_, so it stays valid when a handler
        // queues more events and the vector moves.
        const AnimationEventDef& e = *pending_[i].event;
        a->gameObject().SendMessage(e.method, e.argument);
    }
    pending_.clear();
    dispatching_ = false;
}

void AnimSystem::stepMovers(float dt) {
    if (dt <= 0) return;
    for (size_t i = 0; i < movers_.size(); ++i) {
        SplineMove* m = movers_[i].get();
        if (m && m->isMoving()) m->Step(dt);
    }
}

// The start value is read now, not at the first step. The duration must be above zero, since
// stepTweens divides by it.
TweenHandle AnimSystem::AddTween(Transform& target, TweenProperty property, const Vec3& to, float seconds) {
    TweenState t;
    t.id = nextTweenId_++;
    // After the largest id the counter wraps past 0 to 1, so no tween gets id 0.
    if (nextTweenId_ == 0) nextTweenId_ = 1;
    t.target = Ref<Transform>(&target);
    t.property = property;
    t.from = property == TweenProperty::LocalScale ? target.localScale() : target.localPosition();
    t.to = to;
    t.seconds = seconds;
    tweens_.push_back(t);
    return TweenHandle{t.id};
}

void AnimSystem::KillTween(TweenHandle handle) {
    tweens_.erase(
        std::remove_if(tweens_.begin(), tweens_.end(), [&](const TweenState& t) { return t.id == handle.id; }),
        tweens_.end());
}

void AnimSystem::KillTweens(const Transform& target) {
    Ref<Transform> ref(&target);
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [&](const TweenState& t) { return t.target == ref; }),
                  tweens_.end());
}

bool AnimSystem::TweenActive(TweenHandle handle) const {
    if (!handle) return false;
    for (const auto& t : tweens_)
        if (t.id == handle.id) return static_cast<bool>(t.target);
    return false;
}

// Tweens swing between the two values without end, until they are killed or their target is
// destroyed.
void AnimSystem::stepTweens(float dt) {
    for (TweenState& t : tweens_) {
        Transform* target = t.target.get();
        if (!target) continue;
        t.elapsed += dt;
        // With 2 seconds per leg, 3 seconds elapsed give a cycle of 3 and a leg of 1.5, which is
        // folded back to 0.5: halfway on the return.
        double cycle = std::fmod(t.elapsed, 2.0 * t.seconds);
        float leg = static_cast<float>(cycle / t.seconds);  // 0..2: out, then back
        float k = EaseInOutSine(leg <= 1.0f ? leg : 2.0f - leg);
        Vec3 value = t.from + (t.to - t.from) * k;
        if (t.property == TweenProperty::LocalScale)
            target->setLocalScale(value);
        else
            target->setLocalPosition(value);
    }
    // Tweens of destroyed transforms end with them.
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const TweenState& t) { return !t.target; }),
                  tweens_.end());
}

// Adding a sequence twice has no effect. The pointer is raw, so a sequence must be removed before
// it is destroyed.
void AnimSystem::Add(TweenSequence& s) {
    if (std::find(sequences_.begin(), sequences_.end(), &s) == sequences_.end()) sequences_.push_back(&s);
}

// Emptied rather than erased, because a sequence may be removed while stepSequences is walking the
// list.
void AnimSystem::Remove(TweenSequence& s) {
    for (auto& entry : sequences_)
        if (entry == &s) entry = nullptr;
}

// Holes left by removals are not counted.
size_t AnimSystem::sequenceCount() const {
    return static_cast<size_t>(std::count_if(sequences_.begin(), sequences_.end(), [](auto* s) { return s; }));
}

// Sequences added during the walk are advanced in it too; the holes are closed only when it ends.
void AnimSystem::stepSequences(float dt) {
    if (dt <= 0) return;
    for (size_t i = 0; i < sequences_.size(); ++i)
        if (TweenSequence* s = sequences_[i]) s->Advance(dt);
    sequences_.erase(std::remove(sequences_.begin(), sequences_.end(), nullptr), sequences_.end());
}

void AnimSystem::solveLookAts() {
    for (size_t i = 0; i < lookAts_.size(); ++i)
        if (LookAtIK* ik = lookAts_[i].get()) ik->Solve();
}

}  // namespace engine
