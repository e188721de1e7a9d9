#pragma once
// A scroll bar: where the handle sits (0..1) and how much of the track it covers (0..1).
#include "engine/ui/Selectable.h"

namespace engine {

class Scrollbar : public Selectable {
    KV_COMPONENT(Scrollbar, Selectable)
public:
    static void Reflect(Reflector<Scrollbar>& r);

    float value() const { return value_; }
    // Clamped to 0..1; a value that is not a number is refused.
    void setValue(float v);
    float size() const { return size_; }
    void setSize(float s);

    // Brings authored values into range.
    void Awake() override;

private:
    float value_ = 0;
    float size_ = 0.2f;
};

}  // namespace engine
