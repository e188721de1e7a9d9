#pragma once
// Carries the title's load request across the scene changes into the world.
#include "game/core/SingletonComponent.h"

namespace game {

class LoadGameManager : public SingletonComponent<LoadGameManager> {
    KV_COMPONENT(LoadGameManager, SingletonComponent<LoadGameManager>)
public:
    static void Reflect(engine::Reflector<LoadGameManager>& r);

    // A second copy removes only its own component.
    void Awake() override;

    // True when the world is to load the saved game as it starts.
    bool LoadFlag = false;
    int LoadSlot = -1;
};

}  // namespace game
