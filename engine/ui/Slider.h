#pragma once
// A value picked between a minimum and a maximum (volume sliders, progress bars). Setting the value
// clamps it (and rounds it for whole numbers); the change handlers run only when it changes.
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiCall.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Slider : public Selectable {
    KV_COMPONENT(Slider, Selectable)
public:
    static void Reflect(Reflector<Slider>& r);

    float value() const { return value_; }
    void setValue(float v);
    void SetValueWithoutNotify(float v);

    // Brings an authored value into its range.
    void Awake() override;

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    // Handlers bound in the scene file (its "onValueChanged" list); one without a fixed argument gets
    // the new value.
    std::vector<UiCall> valueChangedCalls;
    UiEvent<float> onValueChanged;

private:
    // False for a value that is not a number (it is refused).
    bool clamped(float v, float& out) const;

    float value_ = 0;
};

}  // namespace engine
