#pragma once
// The jet pack itself: it opens in a third of a second before the flames start and closes again
// after them. `value` is its opening (0 closed, 100 open) for the pack's visuals; the component runs
// only while it opens or closes.
#include "engine/core/Component.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace game {

namespace JetPackFireN {
class JetPackFire;
}

class JetPackOpenClose : public engine::Component {
    KV_COMPONENT(JetPackOpenClose, engine::Component)
public:
    static constexpr float kSpeed = 300;  // opening per second

    static void Reflect(engine::Reflector<JetPackOpenClose>& r);

    engine::Ref<JetPackFireN::JetPackFire> m_JetPackFire;
    engine::Ref<engine::SkinnedMeshRenderer> m_skin;
    bool Open = false;
    bool Close = false;
    float value = 0;

    void Start() override;
    void FixedUpdate() override;

    void OpenStart();
    void CloseStart();
    void Reset();
};

}  // namespace game
