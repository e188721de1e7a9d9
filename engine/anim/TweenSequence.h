#pragma once
// A sequence of tweens on transforms: steps that run one after another (Append) or together with the
// step before (Join): a local move, a scale of one local axis or of the whole, and a looping punch of
// the local position. The owner keeps the sequence and builds it again for each new effect; its steps
// live in a fixed array, so building, playing and killing allocate nothing. AnimSystem steps the
// playing sequences each frame on scaled time.
#include <array>
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class TweenSequence {
public:
    static constexpr int kMaxSteps = 8;

    enum class Channel : uint8_t { LocalPosition, LocalScale, ScaleX, ScaleY, ScaleZ, PunchPosition };

    TweenSequence() = default;
    ~TweenSequence();
    TweenSequence(const TweenSequence&) = delete;
    TweenSequence& operator=(const TweenSequence&) = delete;

    // Builders. A step past kMaxSteps is refused with a warning. Durations of 0 set the value at once.
    TweenSequence& AppendLocalMove(Transform& target, const Vec3& to, float seconds);
    TweenSequence& JoinLocalMove(Transform& target, const Vec3& to, float seconds);
    TweenSequence& AppendScale(Transform& target, const Vec3& to, float seconds);
    TweenSequence& JoinScale(Transform& target, const Vec3& to, float seconds);
    // axis 0, 1, 2: local x, y, z.
    TweenSequence& AppendScaleAxis(Transform& target, int axis, float to, float seconds);
    TweenSequence& JoinScaleAxis(Transform& target, int axis, float to, float seconds);
    // A shake of the local position by `punch` around where it stands when the step begins:
    // `vibrato` swings in `seconds`, each swing `elasticity` (0..1) of the one before in the
    // opposite direction, fading to nothing; with loops -1 it repeats for ever.
    TweenSequence& AppendPunchPosition(Transform& target, const Vec3& punch, float seconds, int vibrato,
                                       float elasticity, int loops);
    TweenSequence& JoinPunchPosition(Transform& target, const Vec3& punch, float seconds, int vibrato, float elasticity,
                                     int loops);

    // Starts the built steps from the beginning.
    void Play();
    // Stops and forgets the steps; the transforms stay as they are.
    void Kill();
    bool IsPlaying() const { return playing_; }
    int StepCount() const { return count_; }
    double Elapsed() const { return elapsed_; }

    // AnimSystem's frame step.
    void Advance(float dt);

private:
    struct Step {
        Ref<Transform> target;
        Channel channel = Channel::LocalPosition;
        Vec3 to{0};
        Vec3 from{0};
        double start = 0;
        float seconds = 0;
        int vibrato = 10;
        float elasticity = 1;
        int loops = 1;
        bool begun = false;
        bool done = false;
    };

    TweenSequence& Add(Transform& target, Channel channel, const Vec3& to, float seconds, bool join);
    TweenSequence& AddPunch(Transform& target, const Vec3& punch, float seconds, int vibrato, float elasticity,
                            int loops, bool join);
    static Vec3 Read(const Transform& t, Channel channel);
    static void Write(Transform& t, Channel channel, const Vec3& from, const Vec3& to, float k);
    bool AdvanceStep(Step& s);
    static float Punch(float t, int vibrato, float elasticity);

    std::array<Step, kMaxSteps> steps_{};
    int count_ = 0;
    double end_ = 0;  // where the next appended step starts
    double lastStart_ = 0;
    double elapsed_ = 0;
    bool playing_ = false;
};

}  // namespace engine
