#include "game/character/CharacterStatus.h"

#include "engine/render/SkinnedMeshRenderer.h"

namespace game {

KV_REGISTER_COMPONENT(CharacterStatus);

void CharacterStatus::Reflect(engine::Reflector<CharacterStatus>& r) {
    r.field("ID", &CharacterStatus::ID).field("m_SkinnedMeshBody", &CharacterStatus::m_SkinnedMeshBody);
}

bool CharacterStatus::HasRenderProbe() const {
    return static_cast<bool>(m_SkinnedMeshBody);
}

bool CharacterStatus::IsBodyRendered() const {
    const engine::SkinnedMeshRenderer* body = m_SkinnedMeshBody.get();
    return !body || body->isVisible();
}

}  // namespace game
