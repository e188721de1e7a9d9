#include "game/character/CharacterStatus.h"

#include "engine/core/Transform.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace game {

KV_REGISTER_COMPONENT(CharacterStatus);

void CharacterStatus::Reflect(engine::Reflector<CharacterStatus>& r) {
    r.field("ID", &CharacterStatus::ID)
        .field("m_SkinnedMeshBody", &CharacterStatus::m_SkinnedMeshBody)
        .field("Money", &CharacterStatus::Money)
        .field("GiveChara", &CharacterStatus::GiveChara)
        .field("RagdollChara", &CharacterStatus::RagdollChara)
        .field("KabanObj", &CharacterStatus::KabanObj)
        .method("Put", &CharacterStatus::Put);
}

bool CharacterStatus::HasRenderProbe() const {
    return static_cast<bool>(m_SkinnedMeshBody);
}

bool CharacterStatus::IsBodyRendered() const {
    const engine::SkinnedMeshRenderer* body = m_SkinnedMeshBody.get();
    return !body || body->isVisible();
}

void CharacterStatus::Put() {
    engine::GameObject* bag = KabanObj.get();
    if (!bag) return;
    bag->transform().SetParent(nullptr, true);
    bag->transform().setPosition(transform().position());
    KabanObj = nullptr;
}

}  // namespace game
