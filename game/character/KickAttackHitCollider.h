#pragma once
// The kick volume on a character's right lower leg: while the character kicks, the first body it
// touches becomes the kick's hit, handed to the fists through the status record. It also hangs the
// kick state's end marker on the character's animator.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/character/KickAttackStartEnd.h"

namespace engine {
class Animator;
class Collider;
}  // namespace engine

namespace game {

class CharacterStatus;

class KickAttackHitCollider : public engine::Component {
    KV_COMPONENT(KickAttackHitCollider, engine::Component)
public:
    static void Reflect(engine::Reflector<KickAttackHitCollider>& r);

    engine::Ref<CharacterStatus> m_CharacterStatus;

    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;
    // The kick volume met another collider.
    void Hit(engine::Collider& other);
    const KickAttackStartEnd& EndMarker() const { return endMarker_; }

private:
    KickAttackStartEnd endMarker_;
    engine::Ref<engine::Animator> animator_;
    int exitHook_ = 0;
};

}  // namespace game
