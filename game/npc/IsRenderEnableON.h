#pragma once
// Lets a prop's rotator run only while a camera sees the prop.
#include "engine/core/Component.h"

namespace game {

class AnimeRotate;

class IsRenderEnableON : public engine::Component {
    KV_COMPONENT(IsRenderEnableON, engine::Component)
public:
    static void Reflect(engine::Reflector<IsRenderEnableON>& r);

    engine::Ref<AnimeRotate> mAnimeRotate;

    void OnBecameVisible() override;
    void OnBecameInvisible() override;
};

}  // namespace game
