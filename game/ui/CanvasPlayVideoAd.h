#pragma once
// The video-ad offer window; `num` tells which start (or offer) it stands for.
#include "engine/core/Component.h"

namespace game {

class CanvasPlayVideoAd : public engine::Component {
    KV_COMPONENT(CanvasPlayVideoAd, engine::Component)
public:
    static void Reflect(engine::Reflector<CanvasPlayVideoAd>& r);
    static CanvasPlayVideoAd* Instance() { return instance.get(); }

    // Sets the instance and hides the window until it is asked for.
    void Awake() override;
    void Show();
    void Hide();

    void SetInt(int i) { num = i; }
    int GetInt() const { return num; }

    // On the title: 0 new game, 1 load the saved game, 2 start from the character maker.
    int num = 0;

private:
    static inline engine::Ref<CanvasPlayVideoAd> instance;
};

}  // namespace game
