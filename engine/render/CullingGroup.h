#pragma once
// Visibility and distance bands for many spheres at once, checked against a camera every frame by the
// render system. The owner sets the spheres (and moves them each frame), the band distances and a
// handler; the handler hears of a sphere only when its visibility or band changes.
//
// The group's state is shared with the render system, so either may go first: a disposed group is
// dropped by the system, and a group outliving the engine simply stops being checked.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/BoundingSphere.h"
#include "engine/render/CullingGroupEvent.h"

namespace engine {

class Camera;

class CullingGroup {
public:
    using StateChanged = std::function<void(const CullingGroupEvent&)>;

    CullingGroup();
    ~CullingGroup();
    CullingGroup(const CullingGroup&) = delete;
    CullingGroup& operator=(const CullingGroup&) = delete;

    // Stops all checks and notices; the group can't be used again.
    void Dispose();
    bool disposed() const { return state_->disposed; }

    // The camera that decides visibility; when none is set, the main camera of each frame.
    void setTargetCamera(Ref<Camera> camera) { state_->camera = camera; }
    Ref<Camera> targetCamera() const { return state_->camera; }

    // Copies the spheres; all of them count unless SetBoundingSphereCount says fewer.
    void SetBoundingSpheres(std::vector<BoundingSphere> spheres);
    // Clamped to the number of spheres given.
    void SetBoundingSphereCount(int count);
    // The group's own spheres, for moving them each frame.
    std::vector<BoundingSphere>& boundingSpheres() { return state_->spheres; }
    // Band edges, nearest first (they are sorted).
    void SetBoundingDistances(std::vector<float> distances);
    // Distances are measured from this transform's position each frame, or from a fixed point.
    void SetDistanceReferencePoint(Ref<Transform> reference);
    void SetDistanceReferencePoint(const Vec3& point);
    void setOnStateChanged(StateChanged handler) { state_->onStateChanged = std::move(handler); }

    // State of the last check; false and 0 for an index outside the counted spheres.
    bool IsVisible(int index) const;
    int GetDistance(int index) const;

    struct SphereState {
        bool visible = false;
        int band = 0;
    };
    struct State {
        bool disposed = false;
        Ref<Camera> camera;
        std::vector<BoundingSphere> spheres;
        std::vector<SphereState> results;
        int count = 0;
        std::vector<float> distances;
        Ref<Transform> reference;
        Vec3 referencePoint{0, 0, 0};
        StateChanged onStateChanged;
    };

    // One check of a group against a camera (null: nothing is visible); runs the handler on changes.
    static void Check(State& state, const Camera* camera);

private:
    static int BandOf(const std::vector<float>& distances, float distance);

    std::shared_ptr<State> state_;
};

}  // namespace engine
