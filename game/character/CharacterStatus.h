#pragma once
// The status record on every character. The status-record work completes it; the rig reads only
// the body renderer that tells whether the character is on screen.
#include "engine/core/Component.h"

namespace engine {
class SkinnedMeshRenderer;
}

namespace game {

class CharacterStatus : public engine::Component {
    KV_COMPONENT(CharacterStatus, engine::Component)
public:
    static void Reflect(engine::Reflector<CharacterStatus>& r);

    int ID = -1;
    engine::Ref<engine::SkinnedMeshRenderer> m_SkinnedMeshBody;

    // Whether the record knows a renderer that tells if the body is seen.
    bool HasRenderProbe() const;
    bool IsBodyRendered() const;
};

}  // namespace game
