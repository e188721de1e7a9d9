#pragma once
// A component that needs a one-time set-up on first use (the singleton bases build on it).
#include "engine/core/Component.h"

namespace game {

class ComponentWithInit : public engine::Component {
    KV_COMPONENT(ComponentWithInit, engine::Component)
public:
    static void Reflect(engine::Reflector<ComponentWithInit>& r);

    // Runs Init the first time only.
    void InitIfNeeded();
    bool isInitialized() const { return _isInitialized; }

    virtual void Init() {}
    // The creation step; deriving types that override it call their base's first.
    void Awake() override {}

protected:
    bool _isInitialized = false;
};

}  // namespace game
