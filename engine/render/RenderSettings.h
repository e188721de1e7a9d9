#pragma once
// The scene-wide look: fog, sky material and ambient light. One per engine, held by the render system.
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"
#include "engine/render/Material.h"

namespace engine {

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

struct RenderSettings {
    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    float fogDensity = 0.01f;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    float fogStartDistance = 0;
    float fogEndDistance = 300;
    Color ambientLight{0.2f, 0.2f, 0.2f, 1};
    std::shared_ptr<Material> skybox;

    // The running engine's settings (a fallback when no engine runs, so callers never hold a dangling one).
    static RenderSettings& Get();

    static void Reflect(RecordReflector<RenderSettings>& r) {
        r.field("fog", &RenderSettings::fog)
            .field("fogMode", &RenderSettings::fogMode)
            .field("fogDensity", &RenderSettings::fogDensity)
            .field("fogColor", &RenderSettings::fogColor)
            .field("fogStartDistance", &RenderSettings::fogStartDistance)
            .field("fogEndDistance", &RenderSettings::fogEndDistance)
            .field("ambientLight", &RenderSettings::ambientLight);
    }
};

}  // namespace engine
