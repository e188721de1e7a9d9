#pragma once
// The kick state's end marker: when the animator leaves the kick state, the first time it clears the
// kick flags of the character's status record (caching the record); every time it logs the exit.
// The animation event at the kick's end clears the flags of every later kick.
#include "engine/core/GameObject.h"

namespace engine {
class Animator;
}

namespace game {

class CharacterStatus;

class KickAttackStartEnd {
public:
    static constexpr const char* kKickState = "Kick";

    engine::Ref<CharacterStatus> m_CharacterStatus;  // cached on the first exit

    void OnStateExit(engine::Animator& animator, int layer);
};

}  // namespace game
