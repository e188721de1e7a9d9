#pragma once
// A colour gradient over [0, 1]: colour keys and alpha keys, each in time order, blended linearly
// (or held at the next key in Fixed mode). Colour and alpha are evaluated separately and combined.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"
#include "engine/render/GradientAlphaKey.h"
#include "engine/render/GradientColorKey.h"

namespace engine {

enum class GradientMode { Blend, Fixed };

struct Gradient {
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;
    GradientMode mode = GradientMode::Blend;

    // Sorts both key lists by time.
    void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
    // t is clamped to [0, 1]; no colour keys read white, no alpha keys read opaque.
    Color Evaluate(float t) const;

    static void Reflect(RecordReflector<Gradient>& r) {
        r.field("colorKeys", &Gradient::colorKeys)
            .field("alphaKeys", &Gradient::alphaKeys)
            .field("mode", &Gradient::mode);
    }

private:
    Color EvaluateColor(float t) const;
    float EvaluateAlpha(float t) const;
};

}  // namespace engine
