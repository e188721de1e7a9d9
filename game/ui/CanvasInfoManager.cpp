#include "game/ui/CanvasInfoManager.h"

namespace game {

KV_REGISTER_COMPONENT(CanvasInfoManager);

void CanvasInfoManager::Reflect(engine::Reflector<CanvasInfoManager>& r) {
    r.field("MessageProcessing", &CanvasInfoManager::MessageProcessing)
        .field("Text_Dead", &CanvasInfoManager::Text_Dead)
        .field("FPS", &CanvasInfoManager::FPS)
        .method("MessageProcessingShow", &CanvasInfoManager::MessageProcessingShow);
}

void CanvasInfoManager::Awake() {
    instance = engine::Ref<CanvasInfoManager>(this);
}

void CanvasInfoManager::MessageProcessingShow(bool on) {
    engine::GameObject* notice = MessageProcessing.get();
    if (notice && notice->activeSelf() != on) notice->SetActive(on);
}

}  // namespace game
