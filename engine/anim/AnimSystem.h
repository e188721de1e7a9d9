#pragma once
// The animation module's place in the frame. After Update (and the routines and delayed calls) it
// advances the animators, fires their animation events, moves the path movers, runs the tweens
// and finally the look-at solvers, so LateUpdate sees the posed characters. Animators that
// animate with physics advance in the fixed step instead.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/Tween.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"

namespace engine {

class Animator;
class LookAtIK;
class PathManager;
class SplineMove;
class Transform;
class TweenSequence;

class AnimSystem final : public EngineSystem {
public:
    int order() const override { return kOrderAnim; }
    AnimSystem();
    void OnFixedStep(float dt) override;
    void OnAfterUpdate() override;

    // Enabled components register themselves here.
    void Add(Animator& a);
    void Remove(Animator& a);
    void Add(LookAtIK& ik);
    void Remove(LookAtIK& ik);
    void Add(PathManager& p);
    void Remove(PathManager& p);
    void Add(SplineMove& m);
    void Remove(SplineMove& m);

    PathManager* FindPath(std::string_view name) const;

    // Animation events wait here until the animators of the step have all advanced.
    void QueueEvent(Ref<Animator> animator, const std::shared_ptr<const AnimatorController>& controller,
                    const AnimationEventDef& event);
    void DispatchEvents();

    TweenHandle AddTween(Transform& target, TweenProperty property, const Vec3& to, float seconds);
    void KillTween(TweenHandle handle);
    void KillTweens(const Transform& target);
    bool TweenActive(TweenHandle handle) const;
    // Playing sequences (their owners keep them; a sequence leaves when it ends or is killed).
    void Add(TweenSequence& s);
    void Remove(TweenSequence& s);
    size_t sequenceCount() const;

    size_t animatorCount() const { return animators_.size(); }
    size_t tweenCount() const { return tweens_.size(); }

private:
    struct PendingEvent {
        Ref<Animator> animator;
        std::shared_ptr<const AnimatorController> controller;  // keeps the event's text alive
        const AnimationEventDef* event = nullptr;
    };
    struct TweenState {
        uint32_t id = 0;
        Ref<Transform> target;
        TweenProperty property = TweenProperty::LocalScale;
        Vec3 from{0};
        Vec3 to{0};
        float seconds = 1;
        double elapsed = 0;
    };

    void advanceAnimators(bool physicsStep, float fixedDt);
    void stepMovers(float dt);
    void stepTweens(float dt);
    void stepSequences(float dt);
    void solveLookAts();
    template <typename T>
    static void RemoveFrom(std::vector<Ref<T>>& list, T& item);
    template <typename T>
    static void Compact(std::vector<Ref<T>>& list);

    std::vector<Ref<Animator>> animators_;
    std::vector<Ref<LookAtIK>> lookAts_;
    std::vector<Ref<PathManager>> paths_;
    std::vector<Ref<SplineMove>> movers_;
    std::vector<PendingEvent> pending_;
    std::vector<TweenState> tweens_;
    std::vector<TweenSequence*> sequences_;  // removal leaves a hole, closed after the walk
    uint32_t nextTweenId_ = 1;
    bool dispatching_ = false;
};

}  // namespace engine
