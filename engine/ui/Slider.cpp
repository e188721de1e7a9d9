/*
 * Holds a number within a range and tells handlers when it changes. Both setters go through
 * clamped, which refuses NaN; only setValue notifies, and Awake uses the silent one so that
 * loading runs no handlers.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

KV_REGISTER_COMPONENT(Slider);

void Slider::Reflect(Reflector<Slider>& r) {
    r.field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("value", &Slider::value_)
        .field("onValueChanged", &Slider::valueChangedCalls);
}

bool Slider::clamped(float v, float& out) const {
    if (std::isnan(v)) {
        LogError("Slider on '{}': value is not a number; kept {}", gameObject().path(), value_);
        return false;
    }
    // A range authored upside down still clamps to the span between the two ends.
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    out = std::clamp(v, lo, hi);
    // In a range of 0..10, 12 is clamped to 10 and 2.5 rounds to 3.
    if (wholeNumbers) out = std::round(out);
    return true;
}

void Slider::Awake() {
    Selectable::Awake();
    SetValueWithoutNotify(value_);
}

void Slider::setValue(float v) {
    float next = 0;
    // The clamped value is compared: with maxValue 1 and the slider at 1, setting 5 notifies
    // nobody.
    if (!clamped(v, next) || next == value_) return;
    value_ = next;
    UiCall::RunAll(valueChangedCalls, Value(next), *this);
    onValueChanged.Invoke(next);
}

void Slider::SetValueWithoutNotify(float v) {
    float next = 0;
    if (clamped(v, next)) value_ = next;
}

}  // namespace engine
