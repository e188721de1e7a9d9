#pragma once
// The scene between the title and the loading scene: rebuilds the stored avatars on its first frame.
#include "engine/core/Component.h"

namespace game {

class LoadGameLaunch : public engine::Component {
    KV_COMPONENT(LoadGameLaunch, engine::Component)
public:
    static void Reflect(engine::Reflector<LoadGameLaunch>& r);
    void Start() override;
    void Update() override;

    bool Initialize = false;
};

}  // namespace game
