/*
 * Keeps a scroll bar's value and size within 0..1: both setters clamp, and Awake passes the loaded
 * fields through them.
 */
#include "engine/ui/Scrollbar.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

KV_REGISTER_COMPONENT(Scrollbar);

void Scrollbar::Reflect(Reflector<Scrollbar>& r) {
    r.field("value", &Scrollbar::value_).field("size", &Scrollbar::size_);
}

void Scrollbar::Awake() {
    Selectable::Awake();
    setValue(value_);
    setSize(size_);
}

void Scrollbar::setValue(float v) {
    // NaN is caught before the clamp, because it compares false with both bounds and could pass
    // through unchanged.
    if (std::isnan(v)) {
        LogError("Scrollbar on '{}': value is not a number; kept {}", gameObject().path(), value_);
        return;
    }
    value_ = math::Clamp01(v);
}

void Scrollbar::setSize(float s) {
    if (std::isnan(s)) {
        LogError("Scrollbar on '{}': size is not a number; kept {}", gameObject().path(), size_);
        return;
    }
    size_ = math::Clamp01(s);
}

}  // namespace engine
