#pragma once
// The persistent holder of the playable bodies the maker builds (one per avatar slot).
#include <array>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class CharaMakeRigManager : public engine::Component {
    KV_COMPONENT(CharaMakeRigManager, engine::Component)
public:
    static constexpr int kSlots = 10;

    static void Reflect(engine::Reflector<CharaMakeRigManager>& r);
    static CharaMakeRigManager* Instance() { return instance.get(); }
    void Awake() override { instance = engine::Ref<CharaMakeRigManager>(this); }

    std::array<engine::Ref<engine::GameObject>, kSlots> Characters{};

private:
    static inline engine::Ref<CharaMakeRigManager> instance;
};

}  // namespace game
