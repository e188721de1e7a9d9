/*
 * Counts frames and sums their time, then turns both into a rate once the sum passes kInterval.
 * Update feeds Step the frame time, and Step publishes the rate and refreshes the text.
 */
#include "game/core/FrameRateCounter.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/core/SystemManager.h"

namespace game {

KV_REGISTER_COMPONENT(FrameRateCounter);

void FrameRateCounter::Reflect(engine::Reflector<FrameRateCounter>& r) {
    r.field("frameCount", &FrameRateCounter::frameCount)
        .field("elapsedTime", &FrameRateCounter::elapsedTime)
        .field("frameRate", &FrameRateCounter::frameRate)
        .field("ON", &FrameRateCounter::ON)
        .field("m_text", &FrameRateCounter::m_text);
}

void FrameRateCounter::Awake() {
    if (engine::Engine::Exists()) engine::Engine::Get().DontDestroyOnLoad(gameObject());
}

void FrameRateCounter::Update() {
    Step(engine::Time::deltaTime());
}

void FrameRateCounter::Step(float dt) {
    ++frameCount;
    elapsedTime += dt;
    // The test is strict, so a sum of exactly 0.5 keeps counting.
    if (elapsedTime <= kInterval) return;
    // One decimal, halves away from zero.
    frameRate = std::round(static_cast<double>(frameCount) / static_cast<double>(elapsedTime) * 10.0) / 10.0;
    // Both restart so that each rate covers its own span: 31 frames in 0.52 seconds give 59.6.
    frameCount = 0;
    elapsedTime = 0;
    // Published before the text checks, so the rate stays current without a text or with ON false.
    SystemManager::NowFPS = frameRate;
    engine::Text* text = m_text.get();
    if (!text) return;
    text->setEnabled(ON);
    if (!ON) return;
    // " " and the whole part of the rate; a short string stays in the text's own buffer.
    char line[24];
    const int n = std::snprintf(line, sizeof line, " %d", static_cast<int>(frameRate));
    // snprintf returns the length it wanted to write, so the count is capped at the 23 characters
    // that fit.
    if (n > 0) text->text.assign(line, static_cast<size_t>(n) < sizeof line ? static_cast<size_t>(n) : sizeof line - 1);
}

}  // namespace game
