/*
 * Tracks which spheres a camera sees and which distance band each is in, and reports changes to a
 * handler. The group's data sits in a shared State that is also handed to the render system, and
 * Check works on that State alone. Setters only change the inputs; IsVisible and GetDistance
 * return what the last Check stored.
 */
#include "engine/render/CullingGroup.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraFrustum.h"
#include "engine/render/RenderSystem.h"

namespace engine {

CullingGroup::CullingGroup() : state_(std::make_shared<State>()) {
    if (!Engine::Exists()) return;
    if (RenderSystem* system = Engine::Get().system<RenderSystem>()) system->AddCullingGroup(state_);
}

CullingGroup::~CullingGroup() {
    Dispose();
}

// The handler is kept (not reset) so a handler that disposes of its own group stays alive until it returns.
void CullingGroup::Dispose() {
    // Only marks the state, which ends a running Check before its next sphere.
    state_->disposed = true;
}

void CullingGroup::SetBoundingSpheres(std::vector<BoundingSphere> spheres) {
    state_->spheres = std::move(spheres);
    state_->count = static_cast<int>(state_->spheres.size());
    // Results restart from their defaults and keep the same length as the spheres, which Check
    // relies on when it indexes both.
    state_->results.assign(state_->spheres.size(), SphereState{});
}

void CullingGroup::SetBoundingSphereCount(int count) {
    const int available = static_cast<int>(state_->spheres.size());
    if (count < 0 || count > available) {
        LogError("CullingGroup: sphere count {} is outside 0..{}; clamped", count, available);
        count = std::clamp(count, 0, available);
    }
    state_->count = count;
}

void CullingGroup::SetBoundingDistances(std::vector<float> distances) {
    // BandOf stops at the first edge beyond the distance, so the edges must ascend.
    std::sort(distances.begin(), distances.end());
    state_->distances = std::move(distances);
}

void CullingGroup::SetDistanceReferencePoint(Ref<Transform> reference) {
    state_->reference = reference;
}

void CullingGroup::SetDistanceReferencePoint(const Vec3& point) {
    // Check prefers a reference transform over the point, so the old one has to go for the point
    // to count.
    state_->reference = nullptr;
    state_->referencePoint = point;
}

bool CullingGroup::IsVisible(int index) const {
    if (index < 0 || index >= state_->count) return false;
    return state_->results[static_cast<size_t>(index)].visible;
}

int CullingGroup::GetDistance(int index) const {
    if (index < 0 || index >= state_->count) return 0;
    return state_->results[static_cast<size_t>(index)].band;
}

// Counts the edges at or below the distance: with edges 10 and 50, 5 is band 0, 10 is band 1 and
// 60 is band 2.
int CullingGroup::BandOf(const std::vector<float>& distances, float distance) {
    int band = 0;
    for (float edge : distances) {
        if (distance < edge) break;
        ++band;
    }
    return band;
}

// Without a camera no sphere is visible, but the bands are still updated.
void CullingGroup::Check(State& state, const Camera* camera) {
    CameraFrustum frustum;
    if (camera) frustum = camera->frustum();
    const Transform* reference = state.reference.get();
    const Vec3 from = reference ? reference->position() : state.referencePoint;
    // The handler may change the group (or dispose of it), so limits are read again each step.
    for (size_t i = 0; !state.disposed && i < static_cast<size_t>(state.count) && i < state.results.size(); ++i) {
        // Copied because the handler may replace the sphere list during the loop.
        const BoundingSphere sphere = state.spheres[i];
        SphereState now;
        now.visible = camera && frustum.Intersects(sphere.position, sphere.radius, camera->farClipPlane);
        // Measured to the sphere's surface, and 0 when the reference is inside it.
        now.band = BandOf(state.distances, std::max(0.0f, math::Distance(from, sphere.position) - sphere.radius));
        const SphereState before = state.results[i];
        if (now.visible == before.visible && now.band == before.band) continue;
        // Stored before the handler runs, so the handler reads the new state through the group,
        // and a list it sets is not overwritten with this old result.
        state.results[i] = now;
        if (!state.onStateChanged) continue;
        CullingGroupEvent e{static_cast<int>(i), now.visible, before.visible, now.band, before.band};
        state.onStateChanged(e);
    }
}

}  // namespace engine
