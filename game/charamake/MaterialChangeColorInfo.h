#pragma once
// What the character maker may colour on a model (a costume body, a hair, glasses, an accessory, the
// pupil): its materials, their start colours and the palette codes that stand for them, a costume's
// pattern offsets and a costume's extra parts. The materials are the engine's shared assets, named
// here, so every copy of a model colours the same asset.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace game {

class MaterialChangeColorInfo : public engine::Component {
    KV_COMPONENT(MaterialChangeColorInfo, engine::Component)
public:
    // The maker's colour property and the texture whose offset picks a costume's pattern.
    static constexpr const char* kMainColor = "_MainColor";
    static constexpr const char* kMainTex = "_MainTex";

    static void Reflect(engine::Reflector<MaterialChangeColorInfo>& r);

    // The materials the maker colours, material 0 first (resolved from m_mate once).
    const std::vector<std::shared_ptr<engine::Material>>& Materials();
    // Gives each material its start colour, for as many start colours as there are.
    void SetStartColor();

    // Shown by get and dump: each material's main colour and pattern offset.
    std::vector<engine::Color> MainColors() const;
    std::vector<engine::Vec2> TextureOffsets() const;

    std::vector<std::string> m_mate;
    std::vector<engine::Color> StartColor;
    std::vector<int> StartColorNum;
    std::vector<engine::Vec2> Offsets;
    engine::Ref<engine::GameObject> HairAcce;
    engine::Ref<engine::GameObject> Mask;
    engine::Ref<engine::GameObject> BodyAcce;

private:
    std::vector<std::shared_ptr<engine::Material>> materials_;
    bool resolved_ = false;
};

}  // namespace game
