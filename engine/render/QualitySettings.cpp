/*
 * Forwards the texture limit to the render system, which stores it; with no engine or render
 * system, reads give 0 and writes are dropped.
 */
#include "engine/render/QualitySettings.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

namespace engine {

int QualitySettings::masterTextureLimit() {
    if (!Engine::Exists()) return 0;
    RenderSystem* system = Engine::Get().system<RenderSystem>();
    return system ? system->textureLimit() : 0;
}

void QualitySettings::setMasterTextureLimit(int limit) {
    // Checked before the engine lookup, so a bad limit is logged even when nothing can store it.
    if (limit < 0 || limit > kMaxTextureLimit) {
        LogError("QualitySettings: texture limit {} is outside 0..{}; clamped", limit, kMaxTextureLimit);
        limit = std::clamp(limit, 0, kMaxTextureLimit);
    }
    if (!Engine::Exists()) return;
    if (RenderSystem* system = Engine::Get().system<RenderSystem>()) system->setTextureLimit(limit);
}

}  // namespace engine
