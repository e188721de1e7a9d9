/*
 * Plays a short timeline of moves, scales and punches against one clock, elapsed_. The Append and
 * Join builders all end in Add, which fixes the step's start time; Play resets the steps and hands
 * the sequence to AnimSystem, and Advance then runs AdvanceStep on each step. Building clears
 * nothing, so call Kill before building a new effect, or its steps are added to the old ones.
 */
#include "engine/anim/TweenSequence.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Null once the engine is gone, so Kill can still run from a destructor after that.
AnimSystem* Anim() {
    return Engine::Exists() ? Engine::Get().system<AnimSystem>() : nullptr;
}

// Fast at first, slowing towards the goal: half the time gives 1 - 0.5 * 0.5 = 0.75 of the way.
float EaseOutQuad(float t) {
    return 1 - (1 - t) * (1 - t);
}
}  // namespace

TweenSequence::~TweenSequence() {
    Kill();
}

TweenSequence& TweenSequence::Add(Transform& target, Channel channel, const Vec3& to, float seconds, bool join) {
    if (count_ >= kMaxSteps) {
        LogWarning("tween sequence on \"{}\": more than {} steps; the step is left out", target.name(), kMaxSteps);
        return *this;
    }
    Step& s = steps_[static_cast<size_t>(count_++)];
    s = Step{};
    s.target = Ref<Transform>(&target);
    s.channel = channel;
    s.to = to;
    s.seconds = std::max(0.0f, seconds);
    // A joined step shares the start of the step before it; an appended one waits for the latest
    // end so far. A 1 s move, a joined 2 s scale and an appended 0.5 s move start at 0, 0 and 2,
    // and end_ becomes 2.5.
    s.start = join ? lastStart_ : end_;
    lastStart_ = s.start;
    end_ = std::max(end_, s.start + s.seconds);
    return *this;
}

TweenSequence& TweenSequence::AppendLocalMove(Transform& target, const Vec3& to, float seconds) {
    return Add(target, Channel::LocalPosition, to, seconds, false);
}

TweenSequence& TweenSequence::JoinLocalMove(Transform& target, const Vec3& to, float seconds) {
    return Add(target, Channel::LocalPosition, to, seconds, true);
}

TweenSequence& TweenSequence::AppendScale(Transform& target, const Vec3& to, float seconds) {
    return Add(target, Channel::LocalScale, to, seconds, false);
}

TweenSequence& TweenSequence::JoinScale(Transform& target, const Vec3& to, float seconds) {
    return Add(target, Channel::LocalScale, to, seconds, true);
}

namespace {
TweenSequence::Channel AxisChannel(int axis) {
    if (axis <= 0) return TweenSequence::Channel::ScaleX;
    return axis == 1 ? TweenSequence::Channel::ScaleY : TweenSequence::Channel::ScaleZ;
}
}  // namespace

TweenSequence& TweenSequence::AppendScaleAxis(Transform& target, int axis, float to, float seconds) {
    return Add(target, AxisChannel(axis), Vec3(to), seconds, false);
}

TweenSequence& TweenSequence::JoinScaleAxis(Transform& target, int axis, float to, float seconds) {
    return Add(target, AxisChannel(axis), Vec3(to), seconds, true);
}

TweenSequence& TweenSequence::AppendPunchPosition(Transform& target, const Vec3& punch, float seconds, int vibrato,
                                                  float elasticity, int loops) {
    return AddPunch(target, punch, seconds, vibrato, elasticity, loops, false);
}

TweenSequence& TweenSequence::JoinPunchPosition(Transform& target, const Vec3& punch, float seconds, int vibrato,
                                                float elasticity, int loops) {
    return AddPunch(target, punch, seconds, vibrato, elasticity, loops, true);
}

TweenSequence& TweenSequence::AddPunch(Transform& target, const Vec3& punch, float seconds, int vibrato,
                                       float elasticity, int loops, bool join) {
    const int before = count_;
    // AdvanceStep divides by a punch's length, so a zero or negative one becomes 0.01 s.
    Add(target, Channel::PunchPosition, punch, seconds > 0 ? seconds : 0.01f, join);
    // Add refused the step, so the last one belongs to an earlier call and must keep its settings.
    if (count_ == before) return *this;
    Step& s = steps_[static_cast<size_t>(count_ - 1)];
    s.vibrato = std::max(1, vibrato);
    s.elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    s.loops = loops;
    return *this;
}

void TweenSequence::Play() {
    elapsed_ = 0;
    for (int i = 0; i < count_; ++i) {
        steps_[static_cast<size_t>(i)].begun = false;
        steps_[static_cast<size_t>(i)].done = false;
    }
    // A playing sequence is already with AnimSystem; restarting it needs only the resets above.
    if (playing_) return;
    AnimSystem* anim = Anim();
    if (!anim) return;
    playing_ = true;
    anim->Add(*this);
}

void TweenSequence::Kill() {
    if (playing_)
        if (AnimSystem* anim = Anim()) anim->Remove(*this);
    playing_ = false;
    // The old steps stay in the array unused; Add clears a slot before filling it.
    count_ = 0;
    end_ = 0;
    lastStart_ = 0;
    elapsed_ = 0;
}

Vec3 TweenSequence::Read(const Transform& t, Channel channel) {
    switch (channel) {
        case Channel::LocalPosition:
        case Channel::PunchPosition:
            return t.localPosition();
        default:
            return t.localScale();
    }
}

void TweenSequence::Write(Transform& t, Channel channel, const Vec3& from, const Vec3& to, float k) {
    switch (channel) {
        case Channel::LocalPosition:
            t.setLocalPosition(from + (to - from) * k);
            return;
        case Channel::LocalScale:
            t.setLocalScale(from + (to - from) * k);
            return;
        case Channel::ScaleX:
        case Channel::ScaleY:
        case Channel::ScaleZ: {
            const int axis = channel == Channel::ScaleX ? 0 : channel == Channel::ScaleY ? 1 : 2;
            // The other two axes come from the transform as it is now, so joined steps on
            // different axes of one transform do not undo each other.
            Vec3 scale = t.localScale();
            scale[axis] = from[axis] + (to[axis] - from[axis]) * k;
            t.setLocalScale(scale);
            return;
        }
        case Channel::PunchPosition:
            t.setLocalPosition(from + to * k);
            return;
    }
}

// The punch's offset at time t (0..1 of its length): swings that fade out, each turned back by the
// elasticity.
float TweenSequence::Punch(float t, int vibrato, float elasticity) {
    const float swings = static_cast<float>(vibrato);
    const float fade = 1 - t;
    const float phase = std::sin(t * swings * math::kPi);
    // With vibrato 2 and elasticity 0.5, t = 0.25 gives 1 * 0.75 * 1 = 0.75, and t = 0.75 gives -1
    // * 0.25 * 0.5 = -0.125.
    const float turn = std::pow(elasticity, std::floor(t * swings));
    return phase * fade * turn;
}

// True while the step still has work (an endless punch always has).
bool TweenSequence::AdvanceStep(Step& s) {
    if (s.done) return false;
    Transform* t = s.target.get();
    if (!t) {
        s.done = true;
        return false;
    }
    const double local = elapsed_ - s.start;
    // A step still waiting for its start counts as work, which keeps the sequence playing until
    // then.
    if (local < 0) return true;
    if (!s.begun) {
        s.begun = true;
        // Read here and not in Add, so the step goes on from where earlier ones have brought the
        // transform, even one that finishes in this same frame, since they run first.
        s.from = Read(*t, s.channel);
    }
    if (s.channel == Channel::PunchPosition) {
        const double cycles = local / s.seconds;
        const bool endless = s.loops < 0;
        if (!endless && cycles >= s.loops) {
            t->setLocalPosition(s.from);
            s.done = true;
            return false;
        }
        // Position inside the current repeat: 0.75 s into a 0.5 s punch is 1.5 cycles, so 0.5.
        const float within = static_cast<float>(cycles - std::floor(cycles));
        Write(*t, s.channel, s.from, s.to, Punch(within, s.vibrato, s.elasticity));
        return true;
    }
    // Guards the division: a step of 0 s lands on its goal in the first frame it is due.
    const float k = s.seconds > 0 ? static_cast<float>(std::min(1.0, local / s.seconds)) : 1.0f;
    Write(*t, s.channel, s.from, s.to, EaseOutQuad(k));
    if (k >= 1) s.done = true;
    return !s.done;
}

void TweenSequence::Advance(float dt) {
    if (!playing_) return;
    elapsed_ += dt;
    bool busy = false;
    // AdvanceStep stands left of the || so that it runs for each step; the other way round, one
    // busy step would skip those after it.
    for (int i = 0; i < count_; ++i) busy = AdvanceStep(steps_[static_cast<size_t>(i)]) || busy;
    if (busy) return;
    // Finished: it leaves the system but keeps its steps until the owner builds the next effect.
    if (AnimSystem* anim = Anim()) anim->Remove(*this);
    playing_ = false;
}

}  // namespace engine
