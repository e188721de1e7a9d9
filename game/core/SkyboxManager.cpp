/*
 * Keeps the dome centred on the main camera, so the player cannot walk towards its edge, and turns
 * the game time into material time and fog colour on each update.
 */
#include "game/core/SkyboxManager.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderSettings.h"
#include "game/core/SystemManager.h"

namespace game {

KV_REGISTER_COMPONENT(SkyboxManager);

void SkyboxManager::Reflect(engine::Reflector<SkyboxManager>& r) {
    r.field("skybox", &SkyboxManager::skybox)
        .field("fogGradient", &SkyboxManager::fogGradient)
        .field("mainCamera", &SkyboxManager::mainCamera);
}

void SkyboxManager::Start() {
    if (engine::Renderer* dome = skybox.get()) skyboxMat = dome->sharedMaterial();
}

void SkyboxManager::Update() {
    if (const engine::Camera* camera = engine::Camera::main()) transform().setPosition(camera->transform().position());
    const SystemManager* world = SystemManager::Instance();
    if (!world) return;
    // GameTime is in seconds: 64800 gives hour 18, and the gradient is then read at 18 / 24 =
    // 0.75.
    const float hour = world->GameTime / 3600.0f;
    if (skyboxMat) skyboxMat->SetFloat("_time", hour);
    engine::RenderSettings::Get().fogColor = fogGradient.Evaluate(hour / 24.0f);
}

}  // namespace game
