#pragma once
// A material as a named bag of shader properties: colours, floats, textures (by name) and texture
// offsets. Nothing is drawn; the values are kept so the game and the runner can read them back.
// Materials are shared assets (held by std::shared_ptr): a renderer's shared material is the asset
// itself, while Renderer::material() makes a per-renderer copy on first use.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"

namespace engine {

class Material {
public:
    // Property names the common shaders use for the main colour and texture.
    static constexpr std::string_view kMainColor = "_Color";
    static constexpr std::string_view kMainTexture = "_MainTex";

    Material() = default;
    explicit Material(std::string name, std::string shader = "Standard");

    // The shared asset of that name in the running engine (see RenderSystem::SharedMaterial); game
    // components that author a material by name resolve it here.
    static std::shared_ptr<Material> Shared(std::string_view name);

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& shader() const { return shader_; }
    void setShader(std::string shader) { shader_ = std::move(shader); }

    // Setting an existing property does not allocate (per-frame writes such as a sky's time of day).
    void SetColor(std::string_view property, const Color& value);
    void SetFloat(std::string_view property, float value);
    void SetTexture(std::string_view property, std::string_view textureName);
    void SetTextureOffset(std::string_view property, const Vec2& offset);
    // Missing properties read as black, 0, no texture and a zero offset.
    Color GetColor(std::string_view property) const;
    float GetFloat(std::string_view property) const;
    std::string GetTexture(std::string_view property) const;
    Vec2 GetTextureOffset(std::string_view property) const;
    // True once a property of that name was authored or set, of any kind.
    bool HasProperty(std::string_view property) const;

    Color color() const { return GetColor(kMainColor); }
    void setColor(const Color& c) { SetColor(kMainColor, c); }
    Vec2 mainTextureOffset() const { return GetTextureOffset(kMainTexture); }
    void setMainTextureOffset(const Vec2& offset) { SetTextureOffset(kMainTexture, offset); }

    // A named property of one kind; public so the reflected record can name it.
    template <typename T>
    struct Property {
        std::string name;
        T value{};

        static void Reflect(RecordReflector<Property>& r) {
            r.field("name", &Property::name).field("value", &Property::value);
        }
    };

    // Reflected as a plain record, so the runner's get and dump show every property.
    static void Reflect(RecordReflector<Material>& r) {
        r.field("name", &Material::name_)
            .field("shader", &Material::shader_)
            .field("colors", &Material::colors_)
            .field("floats", &Material::floats_)
            .field("textures", &Material::textures_)
            .field("textureOffsets", &Material::offsets_);
    }

private:
    template <typename T>
    static void Put(std::vector<Property<T>>& list, std::string_view name, const T& value);
    template <typename T>
    static const T* Find(const std::vector<Property<T>>& list, std::string_view name);

    std::string name_;
    std::string shader_ = "Standard";
    std::vector<Property<Color>> colors_;
    std::vector<Property<float>> floats_;
    std::vector<Property<std::string>> textures_;
    std::vector<Property<Vec2>> offsets_;
};

}  // namespace engine
