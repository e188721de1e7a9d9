#pragma once
// The status record on every character. The status-record work completes it; the rig reads the body
// renderer that tells whether the character is on screen, the world manager the money and the
// characters in front of the player.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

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
    int Money = 500;
    // The character in front of the player (the talk probe) and the body to carry (the body probe).
    engine::Ref<engine::GameObject> GiveChara;
    engine::Ref<engine::GameObject> RagdollChara;
    // The carried school bag; Put sets it down where the character stands.
    engine::Ref<engine::GameObject> KabanObj;

    void Put();

    // Whether the record knows a renderer that tells if the body is seen.
    bool HasRenderProbe() const;
    bool IsBodyRendered() const;
};

}  // namespace game
