#include "game/npc/DeskObjManager.h"

namespace game {

KV_REGISTER_COMPONENT(DeskObjManager);

void DeskObjManager::Reflect(engine::Reflector<DeskObjManager>& r) {
    r.field("HideDanberu", &DeskObjManager::HideDanberu)
        .field("DanberuPosBoku", &DeskObjManager::DanberuPosBoku)
        .method("WarpDanbelBoku", &DeskObjManager::WarpDanbelBoku);
}

void DeskObjManager::Awake() {
    instance = engine::Ref<DeskObjManager>(this);
}

void DeskObjManager::WarpDanbelBoku() {
    engine::GameObject* dumbbell = HideDanberu.get();
    const engine::Transform* place = DanberuPosBoku.get();
    if (!dumbbell || !place) return;
    dumbbell->transform().setPosition(place->position());
    dumbbell->transform().setRotation(place->rotation());
}

}  // namespace game
