#pragma once
// Brings a character back: puts its body at a place and fires "OnRespawn", which restores health
// and resets the controller. The health and respawn work completes it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game::PlayerRig {

class CharacterRespawner : public engine::Component {
    KV_COMPONENT(CharacterRespawner, engine::Component)
public:
    static void Reflect(engine::Reflector<CharacterRespawner>& r);

    void SpawnLocal(const engine::Vec3& position, const engine::Quat& rotation);
    // Back where the body stood when the scene started.
    void SpawnStartPosition();
    void Awake() override;

    int SpawnCount = 0;  // respawns done (read by tests and the runner)

private:
    engine::Vec3 startPosition_{0};
    engine::Quat startRotation_{1, 0, 0, 0};
};

}  // namespace game::PlayerRig
