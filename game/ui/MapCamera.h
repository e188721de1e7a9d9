#pragma once
// The radar map. The map work completes it; the world manager opens it on the radar button.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class MapCamera : public engine::Component {
    KV_COMPONENT(MapCamera, engine::Component)
public:
    static void Reflect(engine::Reflector<MapCamera>& r);
    static MapCamera* Instance() { return instance.get(); }

    void Awake() override;

    // Opens (true) or closes (false) the map: the map camera's object and its overlay.
    void Show(bool bl);

    engine::Ref<engine::GameObject> MapCanvas;

private:
    static inline engine::Ref<MapCamera> instance;
};

}  // namespace game
