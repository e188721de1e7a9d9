#pragma once
// The playable body's start in the world: for now it binds the body's jet pack to its chest and
// hands pack and flames to the flight ability. The body swap work completes it (the avatar's
// build, the copies of its records, the weapons' hand-over).
#include "engine/core/Component.h"

namespace engine {
class Transform;
}

namespace game {

class CharaMakeDummy : public engine::Component {
    KV_COMPONENT(CharaMakeDummy, engine::Component)
public:
    static void Reflect(engine::Reflector<CharaMakeDummy>& r);

    void Start() override;
    void ChangeStart();

private:
    void BindJetPack();
    engine::Transform* ChestBone() const;
};

}  // namespace game
