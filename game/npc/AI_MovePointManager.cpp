/*
 * Keeps the scene's movement points and answers lookups on them. Start caches the first and last
 * position of each route in Pointlink, and SearchWayPoint compares those copies with the asked
 * positions instead of visiting the points again. Lectern and flight points are plain table
 * lookups that return null when there is no such point. Instance is set in Awake and cleared in
 * OnDestroy.
 */
#include "game/npc/AI_MovePointManager.h"

#include <algorithm>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "game/npc/MovePoints.h"

namespace game {

KV_REGISTER_COMPONENT(AI_MovePointManager);

void AI_MovePointManager::PointLink::Reflect(engine::RecordReflector<PointLink>& r) {
    r.field("Begin", &PointLink::Begin).field("End", &PointLink::End).field("HasPoints", &PointLink::HasPoints);
}

void AI_MovePointManager::Kyodan::Reflect(engine::RecordReflector<Kyodan>& r) {
    r.field("trm", &Kyodan::trm);
}

void AI_MovePointManager::Reflect(engine::Reflector<AI_MovePointManager>& r) {
    using M = AI_MovePointManager;
    r.field("Pointlink", &M::Pointlink)
        .field("m_movePoints", &M::m_movePoints)
        .field("layerMask", &M::layerMask)
        .field("cnt", &M::cnt)
        .field("pi", &M::pi)
        .field("RunawayPoint", &M::RunawayPoint)
        .field("KyodanPosC", &M::KyodanPosC)
        .field("KyodanPosL", &M::KyodanPosL)
        .field("KyodanPosR", &M::KyodanPosR)
        .field("KyodanPosRotate", &M::KyodanPosRotate);
}

void AI_MovePointManager::Awake() {
    instance = this;
}

void AI_MovePointManager::OnDestroy() {
    // Clears the reference only if it still names this object, so a manager that woke later stays
    // registered.
    if (instance.get() == this) instance = nullptr;
}

void AI_MovePointManager::Start() {
    const int layer = engine::Layers::NameToLayer("MovePoint");
    // Layer 8 gives the mask 256. An unknown layer gives 0, which selects no layer, and avoids a
    // shift by a negative number.
    layerMask = layer >= 0 ? static_cast<int32_t>(1u << layer) : 0;

    // One entry per route, so index i means the same route in both lists. Routes skipped below
    // keep HasPoints false and are never matched.
    Pointlink.assign(m_movePoints.size(), PointLink{});
    for (size_t i = 0; i < m_movePoints.size(); ++i) {
        const Route* route = RouteAt(i);
        const engine::Transform* first = route && !route->empty() ? route->front().get() : nullptr;
        const engine::Transform* last = route && !route->empty() ? route->back().get() : nullptr;
        if (!first || !last) {
            engine::LogWarning("AI_MovePointManager: route {} has no first or last point", i);
            continue;
        }
        // Positions are copied, so a point moved after Start is still matched at its old place.
        Pointlink[i] = PointLink{first->position(), last->position(), true};
    }
}

const AI_MovePointManager::Route* AI_MovePointManager::RouteAt(size_t index) const {
    if (index >= m_movePoints.size()) return nullptr;
    const MovePoints* points = m_movePoints[index].get();
    return points ? &points->MovePoint : nullptr;
}

bool AI_MovePointManager::SamePoint(const engine::Vec3& a, const engine::Vec3& b) {
    const engine::Vec3 d = a - b;
    // Squared lengths avoid a root; the limit equals a distance of 0.00001. Callers should pass a
    // point's own position: an offset of 0.00002 already gives 4e-10 and fails.
    return glm::dot(d, d) < kSamePointSqr;
}

// Returns copies of at most two routes. The result may be empty, as it is before Start has filled
// Pointlink.
std::vector<AI_MovePointManager::Route> AI_MovePointManager::SearchWayPoint(const engine::Vec3& BeginPoint,
                                                                            const engine::Vec3& EndPoint) const {
    std::vector<Route> result;
    bool beginFound = false;
    // Both lists are public and Pointlink is sized only in Start, so the shorter one sets the
    // limit.
    const size_t count = std::min(Pointlink.size(), m_movePoints.size());
    for (size_t i = 0; i < count; ++i) {
        const PointLink& link = Pointlink[i];
        const Route* route = RouteAt(i);
        if (!link.HasPoints || !route) continue;
        if (!beginFound && SamePoint(link.Begin, BeginPoint)) {
            result.push_back(*route);
            beginFound = true;
        }
        if (SamePoint(link.End, EndPoint)) {
            result.push_back(*route);
            break;
        }
    }
    return result;
}

engine::Transform* AI_MovePointManager::KyodanAt(const std::vector<Kyodan>& table, int grade, int classNo) {
    if (grade < 0 || static_cast<size_t>(grade) >= table.size()) {
        engine::LogWarning("AI_MovePointManager: no lectern points for grade {}", grade);
        return nullptr;
    }
    // The grade is the index itself, not one less: grade 2, class 1 reads table[2].trm[1].
    const std::vector<engine::Ref<engine::Transform>>& row = table[static_cast<size_t>(grade)].trm;
    if (classNo < 0 || static_cast<size_t>(classNo) >= row.size() || !row[static_cast<size_t>(classNo)]) {
        engine::LogWarning("AI_MovePointManager: no lectern point for class {} of grade {}", classNo, grade);
        return nullptr;
    }
    return row[static_cast<size_t>(classNo)].get();
}

// Unlike KyodanAt, this gives no warning for a missing point.
engine::Transform* AI_MovePointManager::RunawayPointAt(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= RunawayPoint.size()) return nullptr;
    return RunawayPoint[static_cast<size_t>(index)].get();
}

}  // namespace game
