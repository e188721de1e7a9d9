#pragma once
// The status panel of a character. Only the opening the talk menu calls is here so far; the status
// panel work builds the panel itself.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class StatusManager : public engine::Component {
    KV_COMPONENT(StatusManager, engine::Component)
public:
    static void Reflect(engine::Reflector<StatusManager>& r);
    static StatusManager* Instance() { return instance.get(); }

    // Until the panel exists the opening only names the character and gives the controls back.
    void ShowStatus(engine::GameObject* chara);

    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<StatusManager> instance;
};

}  // namespace game
