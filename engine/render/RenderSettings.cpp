/*
 * Finds the current scene-wide settings, from the render system when there is one.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

namespace engine {

KV_ENUM_VALUES(engine::FogMode, {"Linear", 1}, {"Exponential", 2}, {"ExponentialSquared", 3});

RenderSettings& RenderSettings::Get() {
    if (Engine::Exists()) {
        if (RenderSystem* system = Engine::Get().system<RenderSystem>()) return system->settings();
    }
    // Shared by all calls that find no render system, so writes persist between them.
    static RenderSettings detached;
    return detached;
}

}  // namespace engine
