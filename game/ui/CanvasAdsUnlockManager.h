#pragma once
// The ad-unlock panel: which locked thing (a kind and its number) a reward video would unlock.
#include <cstdint>

#include "engine/core/Component.h"

namespace game {

class CanvasAdsUnlockManager : public engine::Component {
    KV_COMPONENT(CanvasAdsUnlockManager, engine::Component)
public:
    enum class Type : int32_t { Cloth, Face, Hair, Acce, Glasses, CharaChange };

    static void Reflect(engine::Reflector<CanvasAdsUnlockManager>& r);
    static CanvasAdsUnlockManager* Instance() { return instance.get(); }

    // Sets the instance; hides the panel when it is authored to start hidden.
    void Awake() override;

    void SetUnlockItem(Type type, int num);

    Type Unlocktype = Type::Cloth;
    int UnlockNum = 0;
    bool UnActiveOnStart = false;

private:
    static inline engine::Ref<CanvasAdsUnlockManager> instance;
};

}  // namespace game
