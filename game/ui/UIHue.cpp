/*
 * Keeps a hue number and writes it into the material its image draws with, making a new HSV
 * material when the image's own has no hue property. Update runs UpdateHue, which asks HueMaterial
 * for the target, so a value set through ChangeHue shows from the next write on.
 */
#include "game/ui/UIHue.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"

namespace game {

KV_REGISTER_COMPONENT(UIHue);

namespace {

// A name for a new HSV material, unique among the widgets that made one.
std::string NewMaterialName() {
    // Static, so the widgets share one count and the first name is "HsvUI #1".
    static int count = 0;
    return "HsvUI #" + std::to_string(++count);
}

}  // namespace

void UIHue::Reflect(engine::Reflector<UIHue>& r) {
    r.field("img", &UIHue::img).field("hue", &UIHue::hue);
    r.method("ChangeHue", &UIHue::ChangeHue).method("UpdateHue", &UIHue::UpdateHue);
}

void UIHue::Update() {
    UpdateHue();
}

void UIHue::ChangeHue(float degrees) {
    // From 350, adding 20 gives 10; from 10, adding -30 gives -20, not 340.
    hue = std::fmod(hue + degrees, 360.0f);
}

void UIHue::UpdateHue() {
    if (engine::Material* m = HueMaterial()) m->SetFloat(kHueProperty, hue);
}

engine::Material* UIHue::HueMaterial() {
    if (!img) img = GetComponent<engine::Image>();
    engine::Image* graphic = img.get();
    if (!graphic) return nullptr;
    // The cached material serves as long as the graphic still draws with it.
    if (material_ && graphic->material == material_->name()) return material_.get();
    // The image has been given another material since the last call, or this is the first one, so
    // the choice is made afresh.
    material_ = nullptr;
    if (!graphic->material.empty()) {
        std::shared_ptr<engine::Material> current = engine::Material::Shared(graphic->material);
        if (current && current->HasProperty(kHueProperty)) material_ = std::move(current);
    }
    if (!material_) {
        material_ = std::make_shared<engine::Material>(NewMaterialName(), kHueShader);
        material_->SetFloat(kHueProperty, hue);
        // The image refers to its material by name, so the new one is registered under that name
        // before the image receives it.
        if (engine::Engine::Exists())
            if (engine::RenderSystem* render = engine::Engine::Get().system<engine::RenderSystem>())
                render->RegisterMaterial(material_);
        graphic->material = material_->name();
    }
    return material_.get();
}

}  // namespace game
