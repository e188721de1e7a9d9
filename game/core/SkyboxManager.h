#pragma once
// The sky dome: follows the main camera and feeds the hour of day to its material and the day's fog
// colour to the scene's look.
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Camera.h"
#include "engine/render/Gradient.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace game {

class SkyboxManager : public engine::Component {
    KV_COMPONENT(SkyboxManager, engine::Component)
public:
    static void Reflect(engine::Reflector<SkyboxManager>& r);

    void Start() override;
    void Update() override;

    engine::Ref<engine::Renderer> skybox;
    engine::Gradient fogGradient;
    engine::Ref<engine::Camera> mainCamera;

private:
    // The dome renderer's material, taken at start (shared with the renderer, so it outlives nothing).
    std::shared_ptr<engine::Material> skyboxMat;
};

}  // namespace game
