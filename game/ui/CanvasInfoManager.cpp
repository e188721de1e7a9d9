#include "game/ui/CanvasInfoManager.h"

#include "game/core/SystemManager.h"

namespace game {

KV_REGISTER_COMPONENT(CanvasInfoManager);

void CanvasInfoManager::Reflect(engine::Reflector<CanvasInfoManager>& r) {
    using C = CanvasInfoManager;
    r.field("Text_Enemy", &C::Text_Enemy)
        .field("Text_Friend", &C::Text_Friend)
        .field("Text_Pop", &C::Text_Pop)
        .field("Text_Lover", &C::Text_Lover)
        .field("Text_Dead", &C::Text_Dead)
        .field("ImageDead", &C::ImageDead)
        .field("FPS", &C::FPS)
        .field("MessageProcessing", &C::MessageProcessing)
        .method("MessageProcessingShow", &C::MessageProcessingShow);
}

void CanvasInfoManager::Awake() {
    instance = engine::Ref<CanvasInfoManager>(this);
    if (engine::Text* dead = Text_Dead.get()) dead->text.clear();
    engine::GameObject* image = ImageDead.get();
    if (image && image->activeSelf()) image->SetActive(false);
}

void CanvasInfoManager::MessageProcessingShow(bool on) {
    // Only showing restarts the sign's time: the world manager hides it through this call when the
    // time runs out, and restarting it then would keep the timer running for ever.
    if (on)
        if (SystemManager* world = SystemManager::Instance()) world->MessageProcessTimePlus();
    engine::GameObject* notice = MessageProcessing.get();
    if (notice && notice->activeSelf() != on) notice->SetActive(on);
}

}  // namespace game
