#pragma once
// Moves its object along the points of a PathManager at a constant speed on scaled time. It starts
// at the path's first point, or walks there first from where it stands (moveToPath); at the end it
// stops, goes round again or turns back, as its loop type says.
#include <string>

#include "engine/anim/PathManager.h"
#include "engine/core/Component.h"

namespace engine {

enum class SplineLoopType { None = 0, Loop = 1, PingPong = 2 };

class SplineMove final : public Component {
    KV_COMPONENT(SplineMove, Component)
public:
    static void Reflect(Reflector<SplineMove>& r);

    Ref<PathManager> pathContainer;
    bool onStart = false;     // start moving when the component starts
    bool moveToPath = false;  // walk from the current position to the first point instead of jumping there
    SplineLoopType loopType = SplineLoopType::None;
    float speed = 5;           // metres per second
    bool orientToPath = true;  // face the direction of travel (turning about the vertical only)
    std::string endMessage;    // called by name on this object when a non-looping path ends

    void SetPath(PathManager* path) { pathContainer = Ref<PathManager>(path); }
    void StartMove();
    void Stop() { moving_ = false; }

    bool isMoving() const { return moving_; }
    bool hasEnded() const { return ended_; }
    // The index of the point being walked to.
    int currentPoint() const { return target_; }
    // Times the mover passed an end of a looping or ping-pong path.
    int loops() const { return loops_; }

    // Moves by this many seconds of travel; AnimSystem calls it each frame.
    void Step(float deltaSeconds);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool arrive(size_t count);

    bool moving_ = false;
    bool ended_ = false;
    int target_ = 0;
    int direction_ = 1;
    int loops_ = 0;
};

}  // namespace engine
