#pragma once
// Brings a character back: puts its body at a place and fires "OnRespawn", which restores health,
// ends the death and gets the body up; then resets what the death left behind (the player's panels,
// the behaviour, the seat).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {
class CharacterStatus;
}

namespace game::PlayerRig {

class RigidbodyCharacterController;

class CharacterRespawner : public engine::Component {
    KV_COMPONENT(CharacterRespawner, engine::Component)
public:
    static constexpr float kBridgeCancelDelay = 1;

    static void Reflect(engine::Reflector<CharacterRespawner>& r);

    // Authored: the start place (taken from the body where it stands when created).
    engine::Vec3 m_StartPosition{0, 0, 0};
    engine::Quat m_StartRotation{1, 0, 0, 0};
    bool m_StartSet = false;
    engine::Ref<RigidbodyCharacterController> m_Controller;
    engine::Ref<CharacterStatus> m_CharacterStatus;
    int SpawnCount = 0;  // respawns done (read by tests and the runner)

    void SpawnLocal(const engine::Vec3& position, const engine::Quat& rotation);
    void SpawnStartPosition() { SpawnLocal(m_StartPosition, m_StartRotation); }

    void Awake() override;

private:
    void NavMeshAgentBridgeCancel();
    void ResetPlayer();
};

}  // namespace game::PlayerRig
