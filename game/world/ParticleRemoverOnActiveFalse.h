#pragma once
// Auto-hide of a pooled mark: 10 s after it is shown it leaves its carrier and is switched off; when
// its carrier is switched off first, it leaves it 0.1 s later instead of vanishing with it.
#include "engine/core/Component.h"

namespace game {

class ParticleRemoverOnActiveFalse : public engine::Component {
    KV_COMPONENT(ParticleRemoverOnActiveFalse, engine::Component)
public:
    static constexpr float kShownSeconds = 10;
    static constexpr float kRescueSeconds = 0.1f;

    static void Reflect(engine::Reflector<ParticleRemoverOnActiveFalse>& r);
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Acts once per showing: detaches the mark and switches it off (without a parent it only ends
    // the showing).
    void HideInvoke();

    bool CanHide = false;
};

}  // namespace game
