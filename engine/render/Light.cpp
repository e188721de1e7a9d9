/*
 * Registers the light component and reflects its settings as plain fields.
 */
#include "engine/render/Light.h"

namespace engine {

// The names stand in the enumerators' order, so keep both lists in step.
KV_ENUM(engine::LightType, "Spot", "Directional", "Point", "Area");
KV_ENUM(engine::LightShadows, "None", "Hard", "Soft");
KV_REGISTER_COMPONENT(Light);

void Light::Reflect(Reflector<Light>& r) {
    r.field("lightType", &Light::lightType)
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("range", &Light::range)
        .field("shadows", &Light::shadows);
}

}  // namespace engine
