/*
 * Holds the view settings that visibility tests read, and turns the camera's pose into a frustum
 * on request. Cameras add themselves to the render system when enabled, and main() asks that
 * system for the current one.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/render/RenderSystem.h"

namespace engine {

KV_REGISTER_COMPONENT(Camera);

void Camera::Reflect(Reflector<Camera>& r) {
    r.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("aspect", &Camera::aspect)
        .field("layerCullDistances", &Camera::layerCullDistances);
}

Camera* Camera::main() {
    if (!Engine::Exists()) return nullptr;
    RenderSystem* system = Engine::Get().system<RenderSystem>();
    return system ? system->FindMainCamera() : nullptr;
}

float Camera::CullDistance(int layer) const {
    if (layer < 0 || layer >= kLayerCount) return farClipPlane;
    const float layerDistance = layerCullDistances[static_cast<size_t>(layer)];
    // With a far clip of 1000, a layer distance of 200 gives 200, 1500 gives 1000, and 0 or less
    // gives 1000.
    return layerDistance > 0 ? std::min(layerDistance, farClipPlane) : farClipPlane;
}

CameraFrustum Camera::frustum() const {
    CameraFrustum f;
    f.Set(transform().position(), transform().rotation(), fieldOfView, aspect, nearClipPlane);
    return f;
}

void Camera::OnEnable() {
    // Enabling again must not add the camera twice. The flag is set only after a successful add,
    // so without a render system the next enable tries again.
    if (registered_) return;
    if (RenderSystem* system = Engine::Get().system<RenderSystem>()) {
        system->AddCamera(*this);
        registered_ = true;
    }
}

}  // namespace engine
