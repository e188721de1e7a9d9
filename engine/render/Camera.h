#pragma once
// A perspective camera. Nothing is drawn headless; its settings decide which renderers and culling
// groups count as visible. The main camera is the first enabled camera on an active object tagged
// "MainCamera", looked up through the engine's tag index whenever it is asked for.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/render/CameraFrustum.h"

namespace engine {

class Camera : public Component {
    KV_COMPONENT(Camera, Component)
public:
    static constexpr int kLayerCount = 32;
    static constexpr const char* kMainCameraTag = "MainCamera";

    static void Reflect(Reflector<Camera>& r);

    // Vertical, in degrees.
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    // Width over height of the (virtual) screen.
    float aspect = 16.0f / 9.0f;
    // Per layer; 0 means the far clip plane applies.
    std::array<float, kLayerCount> layerCullDistances{};

    // Null when no enabled camera is tagged "MainCamera".
    static Camera* main();

    // How far this camera sees objects of a layer: the layer's cull distance when set, never past the far clip.
    float CullDistance(int layer) const;

    // The view volume at the camera's current pose.
    CameraFrustum frustum() const;

    void OnEnable() override;

private:
    bool registered_ = false;
};

}  // namespace engine
