#pragma once
// The radar map: a camera high above the player with a marker for the player, for each character
// fighting the played body and for each of its lovers. The markers are pooled across openings and
// placed once per opening (the game is paused while the map is open).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class MapCamera : public engine::Component {
    KV_COMPONENT(MapCamera, engine::Component)
public:
    static void Reflect(engine::Reflector<MapCamera>& r);
    static MapCamera* Instance() { return instance.get(); }

    // Sets the instance and hides the map and its overlay.
    void Awake() override;

    // Opens (true) or closes (false) the map; closing gives the controls back and time runs again.
    void Show(bool bl);
    void CameraPosRefresh();
    void EnemyPosMake();
    void LoverPosMake();

    engine::Ref<engine::GameObject> MarkEnemy;
    engine::Ref<engine::GameObject> MarkHeart;
    engine::Ref<engine::GameObject> MarkGreen;
    engine::Ref<engine::GameObject> MarkParent;
    engine::Ref<engine::GameObject> MapCanvas;
    std::vector<engine::Ref<engine::GameObject>> MarkEnemys;
    std::vector<engine::Ref<engine::GameObject>> MarkLovers;
    int MakeMax = 0;

private:
    // Resizes a pool to the characters still there in the list and puts each marker above one.
    void MarkList(const std::vector<engine::Ref<engine::GameObject>>& list, const engine::Ref<engine::GameObject>& mark,
                  std::vector<engine::Ref<engine::GameObject>>& pool);
    std::vector<engine::GameObject*> present_;
    static inline engine::Ref<MapCamera> instance;
};

}  // namespace game
