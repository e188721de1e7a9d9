/*
 * Start fetches the path mover from the same object, and NextWayPoint looks up the path by name
 * and starts the mover on it. The lookup is repeated on each call, so the path object need not
 * exist at Start.
 */
#include "game/npc/MobWayPointSearch.h"

#include "engine/anim/PathManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace game {

KV_REGISTER_COMPONENT(MobWayPointSearch);

void MobWayPointSearch::Reflect(engine::Reflector<MobWayPointSearch>& r) {
    r.field("m_Character", &MobWayPointSearch::m_Character)
        .field("m_pathMover", &MobWayPointSearch::m_pathMover)
        .method("NextWayPoint", &MobWayPointSearch::NextWayPoint);
}

void MobWayPointSearch::Start() {
    m_pathMover = engine::Ref<engine::SplineMove>(GetComponent<engine::SplineMove>());
}

void MobWayPointSearch::NextWayPoint() {
    engine::SplineMove* mover = m_pathMover.get();
    engine::GameObject* pathObj = engine::Engine::Get().Find(kPathName);
    engine::PathManager* path = pathObj ? pathObj->GetComponent<engine::PathManager>() : nullptr;
    // Also reached when NextWayPoint runs before Start has filled m_pathMover; the mob then keeps
    // whatever movement it had.
    if (!mover || !path) {
        engine::LogWarning("{}: no path mover or no path {}", gameObject().name(), kPathName);
        return;
    }
    // The path and its settings are all in place before StartMove is called.
    mover->SetPath(path);
    mover->loopType = engine::SplineLoopType::None;
    mover->moveToPath = true;
    mover->speed = kSpeed;
    mover->StartMove();
}

}  // namespace game
