#pragma once
// Shifts the hue of an interface image through its material's "_Hue" value (the HSV interface
// shader), written every frame.
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"

namespace game {

class UIHue : public engine::Component {
    KV_COMPONENT(UIHue, engine::Component)
public:
    static constexpr const char* kHueShader = "Custom/HsvUI";
    static constexpr const char* kHueProperty = "_Hue";

    static void Reflect(engine::Reflector<UIHue>& r);

    void Update() override;

    // hue = (hue + degrees) modulo 360, the remainder keeping the sign of the sum.
    void ChangeHue(float degrees);
    // Writes hue into the material.
    void UpdateHue();

    engine::Ref<engine::Image> img;
    float hue = 0;

private:
    // The graphic's material, or a new HSV one given to the graphic when it has none with "_Hue".
    engine::Material* HueMaterial();

    std::shared_ptr<engine::Material> material_;
};

}  // namespace game
