#pragma once
// A light's settings; its direction is its object's rotation. Nothing is lit headless.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class LightType { Spot, Directional, Point, Area };
enum class LightShadows { None, Hard, Soft };

class Light : public Component {
    KV_COMPONENT(Light, Component)
public:
    static void Reflect(Reflector<Light>& r);

    // Reflected as "lightType": "type" names the component in scene files.
    LightType lightType = LightType::Point;
    Color color{1, 1, 1, 1};
    float intensity = 1;
    // Reach of point and spot lights.
    float range = 10;
    LightShadows shadows = LightShadows::None;
};

}  // namespace engine
