#pragma once
// The pool of stand-ins for crowd NPCs out of sight: one proxy per character slot, made from a
// template at start, registered by mob, and stepped one per frame in turn.
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class IsRenderedDummy;

class CharacterPointManager : public engine::Component {
    KV_COMPONENT(CharacterPointManager, engine::Component)
public:
    static constexpr int kProxyCount = 151;
    // Where the unused proxies wait.
    static constexpr float kParkY = -1;

    static void Reflect(engine::Reflector<CharacterPointManager>& r);
    static CharacterPointManager* Instance() { return instance.get(); }

    std::string Setumei;
    engine::Ref<engine::GameObject> Dummy;
    std::array<engine::Ref<engine::GameObject>, kProxyCount> DummyObj{};
    std::array<engine::Ref<IsRenderedDummy>, kProxyCount> m_IsRenderedDummy{};
    int32_t DummyCnt = -1;
    int32_t UpdateCnt = 0;

    // Proxy `gid` stands for the mob and goes to its place (returned); without a mob the proxy is
    // released and nothing is returned.
    engine::GameObject* Add(engine::GameObject* mob, int gid);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static bool InRange(int index) { return index >= 0 && index < kProxyCount; }

    static inline engine::Ref<CharacterPointManager> instance;
};

}  // namespace game
