#include "game/ui/MapCamera.h"

namespace game {

KV_REGISTER_COMPONENT(MapCamera);

void MapCamera::Reflect(engine::Reflector<MapCamera>& r) {
    r.field("MapCanvas", &MapCamera::MapCanvas).method("Show", &MapCamera::Show);
}

void MapCamera::Awake() {
    instance = engine::Ref<MapCamera>(this);
}

void MapCamera::Show(bool bl) {
    if (engine::GameObject* canvas = MapCanvas.get()) canvas->SetActive(bl);
    gameObject().SetActive(bl);
}

}  // namespace game
