#pragma once
// Switches a list of characters on, one per frame, so that bringing many bodies up never costs
// one long frame; it switches itself off when the list is done.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class CharacterActiveManager : public engine::Component {
    KV_COMPONENT(CharacterActiveManager, engine::Component)
public:
    static void Reflect(engine::Reflector<CharacterActiveManager>& r);

    void Awake() override;
    void Update() override;

    std::vector<engine::Ref<engine::GameObject>> ActiveCharacters;
    int32_t Cnt = 0;
    int32_t Max = 0;
};

}  // namespace game
