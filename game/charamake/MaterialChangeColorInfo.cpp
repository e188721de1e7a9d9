/*
 * Turns the material names in m_mate into shared engine materials and puts start colours on them.
 * Materials resolves the names once and SetStartColor works on that cached list, while the two
 * property getters look the names up at each call.
 */
#include "game/charamake/MaterialChangeColorInfo.h"

#include "engine/core/Log.h"

namespace game {

KV_REGISTER_COMPONENT(MaterialChangeColorInfo);

void MaterialChangeColorInfo::Reflect(engine::Reflector<MaterialChangeColorInfo>& r) {
    using M = MaterialChangeColorInfo;
    r.field("m_mate", &M::m_mate)
        .field("StartColor", &M::StartColor)
        .field("StartColorNum", &M::StartColorNum)
        .field("Offsets", &M::Offsets)
        .field("HairAcce", &M::HairAcce)
        .field("Mask", &M::Mask)
        .field("BodyAcce", &M::BodyAcce)
        .property("MainColors", &M::MainColors)
        .property("TextureOffsets", &M::TextureOffsets);
}

const std::vector<std::shared_ptr<engine::Material>>& MaterialChangeColorInfo::Materials() {
    // The first call fixes the list, so later edits to m_mate do not reach it. The method is not
    // const because it fills this cache.
    if (resolved_) return materials_;
    resolved_ = true;
    materials_.reserve(m_mate.size());
    for (const std::string& name : m_mate) {
        if (name.empty()) {
            engine::LogWarning("MaterialChangeColorInfo on \"{}\": a material without a name is left out",
                               gameObject().name());
            // Skipping closes the gap: names A, empty, B give two materials, so StartColor[1] goes
            // to B.
            continue;
        }
        materials_.push_back(engine::Material::Shared(name));
    }
    return materials_;
}

void MaterialChangeColorInfo::SetStartColor() {
    const auto& mats = Materials();
    // The shorter list sets the end; materials beyond the last start colour keep the colour they
    // have.
    for (size_t k = 0; k < StartColor.size() && k < mats.size(); ++k) mats[k]->SetColor(kMainColor, StartColor[k]);
}

std::vector<engine::Color> MaterialChangeColorInfo::MainColors() const {
    std::vector<engine::Color> out;
    for (const std::string& name : m_mate) out.push_back(engine::Material::Shared(name)->GetColor(kMainColor));
    return out;
}

std::vector<engine::Vec2> MaterialChangeColorInfo::TextureOffsets() const {
    std::vector<engine::Vec2> out;
    for (const std::string& name : m_mate) out.push_back(engine::Material::Shared(name)->GetTextureOffset(kMainTex));
    return out;
}

}  // namespace game
