/*
 * Opens and closes an overhead map and places its markers. Show switches the controls, the map and
 * its overlay; on opening it then centres the camera on the played body and refreshes the enemy
 * and lover markers. Both marker kinds go through MarkList, each with its own template and pool.
 * Positions are read at that moment only, so a character that moves later needs another refresh.
 */
#include "game/ui/MapCamera.h"

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/core/SystemManager.h"

namespace game {

KV_REGISTER_COMPONENT(MapCamera);

namespace {

// Heights are added to the character's own height. On level ground the camera is at 100, the
// player's mark at 90 and the others at 50, so all marks lie below the camera and the player's is
// nearest to it.
constexpr float kCameraHeight = 100;
constexpr float kPlayerMarkHeight = 90;
constexpr float kMarkHeight = 50;

}  // namespace

void MapCamera::Reflect(engine::Reflector<MapCamera>& r) {
    r.field("MarkEnemy", &MapCamera::MarkEnemy)
        .field("MarkHeart", &MapCamera::MarkHeart)
        .field("MarkGreen", &MapCamera::MarkGreen)
        .field("MarkParent", &MapCamera::MarkParent)
        .field("MapCanvas", &MapCamera::MapCanvas)
        .field("MarkEnemys", &MapCamera::MarkEnemys)
        .field("MarkLovers", &MapCamera::MarkLovers)
        .field("MakeMax", &MapCamera::MakeMax)
        .method("Show", &MapCamera::Show)
        .method("CameraPosRefresh", &MapCamera::CameraPosRefresh)
        .method("EnemyPosMake", &MapCamera::EnemyPosMake)
        .method("LoverPosMake", &MapCamera::LoverPosMake);
}

void MapCamera::Awake() {
    instance = engine::Ref<MapCamera>(this);
    gameObject().SetActive(false);
    if (engine::GameObject* canvas = MapCanvas.get()) canvas->SetActive(false);
}

void MapCamera::Show(bool bl) {
    SystemManager* world = SystemManager::Instance();
    if (world) world->SousaCanvasActive(!bl);
    gameObject().SetActive(bl);
    if (engine::GameObject* canvas = MapCanvas.get()) canvas->SetActive(bl);
    if (!bl) {
        // Closing sets normal speed whatever the scale was before; the earlier value is not
        // restored.
        engine::Time::setTimeScale(1);
        return;
    }
    if (world) world->BattleCheckBGM();
    CameraPosRefresh();
    EnemyPosMake();
    LoverPosMake();
}

void MapCamera::CameraPosRefresh() {
    const SystemManager* world = SystemManager::Instance();
    const engine::GameObject* body = world ? world->m_Character.get() : nullptr;
    // With no played body, the camera and the player's mark stay where they were.
    if (!body) return;
    const engine::Vec3 p = body->transform().position();
    transform().setPosition({p.x, p.y + kCameraHeight, p.z});
    if (engine::GameObject* mark = MarkGreen.get())
        mark->transform().SetPositionAndRotation({p.x, p.y + kPlayerMarkHeight, p.z}, body->transform().rotation());
}

void MapCamera::EnemyPosMake() {
    const SystemManager* world = SystemManager::Instance();
    // The -1 stands for a missing world, so the range check below also keeps the null pointer from
    // being used.
    const int n = world ? world->m_CharaNum : -1;
    if (n < 0 || static_cast<size_t>(n) >= world->BattleObj.size()) return;
    MarkList(world->BattleObj[n].List, MarkEnemy, MarkEnemys);
}

void MapCamera::LoverPosMake() {
    const SystemManager* world = SystemManager::Instance();
    const int n = world ? world->m_CharaNum : -1;
    // Same guard as in EnemyPosMake: an index outside the list returns before the pool is touched.
    if (n < 0 || static_cast<size_t>(n) >= world->LoverObj.size()) return;
    MarkList(world->LoverObj[n].List, MarkHeart, MarkLovers);
}

// The member present_ is scratch space, refilled on each call. Its raw pointers are meant for this
// call alone, since a listed character may be destroyed afterwards.
void MapCamera::MarkList(const std::vector<engine::Ref<engine::GameObject>>& list,
                         const engine::Ref<engine::GameObject>& mark,
                         std::vector<engine::Ref<engine::GameObject>>& pool) {
    // Characters destroyed since they were listed get no marker.
    present_.clear();
    for (const auto& entry : list)
        if (engine::GameObject* chara = entry.get()) present_.push_back(chara);
    // Both marker kinds write this field. After an opening it holds the lover count, unless
    // LoverPosMake returned early.
    MakeMax = static_cast<int>(present_.size());
    const engine::GameObject* templ = mark.get();
    // Only the shortfall is created: 2 pooled markers and 5 characters give 3 new ones. Without a
    // template the pool cannot grow, and the characters beyond it get no marker.
    while (templ && pool.size() < present_.size())
        pool.emplace_back(engine::Engine::Get().Instantiate(*templ, MarkParent.get()));
    // Going backwards means an erase shifts only entries already handled. With 5 markers and 3
    // characters, 4 and 3 are destroyed and erased, then 2, 1 and 0 are placed.
    for (size_t i = pool.size(); i-- > 0;) {
        engine::GameObject* marker = pool[i].get();
        if (i < present_.size() && marker) {
            const engine::Vec3 p = present_[i]->transform().position();
            marker->SetActive(true);
            marker->transform().setPosition({p.x, p.y + kMarkHeight, p.z});
            // Every marker gets the same local rotation, so unlike the player's mark it does not
            // show which way its character faces.
            marker->transform().setLocalEulerAngles({0, 180, 0});
            continue;
        }
        if (marker) engine::Engine::Get().Destroy(marker);
        pool.erase(pool.begin() + static_cast<long>(i));
    }
}

}  // namespace game
