/*
 * Stores shader properties in one small list per value type and looks them up by linear search on
 * the name. Setters overwrite a matching entry or append a new one, so a name appears once per
 * list when set through them, though the same name may exist in several lists. Getters turn a
 * failed search into a default value.
 */
#include "engine/render/Material.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Material::Material(std::string name, std::string shader) : name_(std::move(name)), shader_(std::move(shader)) {}

std::shared_ptr<Material> Material::Shared(std::string_view name) {
    if (Engine::Exists()) {
        if (RenderSystem* system = Engine::Get().system<RenderSystem>()) return system->SharedMaterial(name);
    }
    LogError("material '{}' asked for with no engine running; using a detached one", name);
    // Each such call makes a new material, so two callers asking for the same name do not share
    // changes.
    return std::make_shared<Material>(std::string(name));
}

// The name is copied into a string only when the property is new; an existing one is just
// overwritten.
template <typename T>
void Material::Put(std::vector<Property<T>>& list, std::string_view name, const T& value) {
    for (auto& p : list) {
        if (p.name == name) {
            p.value = value;
            return;
        }
    }
    list.push_back(Property<T>{std::string(name), value});
}

// The pointer refers into the list and is valid only until that list grows, so the getters copy
// the value at once.
template <typename T>
const T* Material::Find(const std::vector<Property<T>>& list, std::string_view name) {
    for (const auto& p : list) {
        if (p.name == name) return &p.value;
    }
    return nullptr;
}

void Material::SetColor(std::string_view property, const Color& value) {
    Put(colors_, property, value);
}
void Material::SetFloat(std::string_view property, float value) {
    Put(floats_, property, value);
}
void Material::SetTextureOffset(std::string_view property, const Vec2& offset) {
    Put(offsets_, property, offset);
}

// Has its own loop instead of using Put, which would need a std::string built for each call;
// assigning the view can reuse the stored string's capacity.
void Material::SetTexture(std::string_view property, std::string_view textureName) {
    for (auto& p : textures_) {
        if (p.name == property) {
            p.value.assign(textureName);
            return;
        }
    }
    textures_.push_back(Property<std::string>{std::string(property), std::string(textureName)});
}

Color Material::GetColor(std::string_view property) const {
    const Color* c = Find(colors_, property);
    // Alpha is 0 as well, so a missing colour is transparent black; HasProperty tells it apart
    // from one set to that.
    return c ? *c : Color{0, 0, 0, 0};
}

float Material::GetFloat(std::string_view property) const {
    const float* f = Find(floats_, property);
    return f ? *f : 0.0f;
}

std::string Material::GetTexture(std::string_view property) const {
    const std::string* t = Find(textures_, property);
    return t ? *t : std::string();
}

Vec2 Material::GetTextureOffset(std::string_view property) const {
    const Vec2* o = Find(offsets_, property);
    return o ? *o : Vec2(0, 0);
}

bool Material::HasProperty(std::string_view property) const {
    return Find(colors_, property) || Find(floats_, property) || Find(textures_, property) || Find(offsets_, property);
}

}  // namespace engine
