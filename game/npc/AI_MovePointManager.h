#pragma once
// The world scene's registry of movement points: the authored routes, the destinations of fleeing
// NPCs and the lectern points of every class room. Filled once at start, read for the scene's life.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"

namespace game {

class MovePoints;

class AI_MovePointManager : public engine::Component {
    KV_COMPONENT(AI_MovePointManager, engine::Component)
public:
    // The first and the last point of one route.
    struct PointLink {
        engine::Vec3 Begin{0};
        engine::Vec3 End{0};
        bool HasPoints = false;  // false for a route without usable points
        static void Reflect(engine::RecordReflector<PointLink>& r);
    };
    // Lectern points of one grade, indexed by class 1 or 2 within the grade (slot 0 unused).
    struct Kyodan {
        std::vector<engine::Ref<engine::Transform>> trm;
        static void Reflect(engine::RecordReflector<Kyodan>& r);
    };
    using Route = std::vector<engine::Ref<engine::Transform>>;

    // Two positions count as the same point below this squared distance.
    static constexpr float kSamePointSqr = 1e-10f;

    static void Reflect(engine::Reflector<AI_MovePointManager>& r);
    static AI_MovePointManager* Instance() { return instance.get(); }

    std::vector<PointLink> Pointlink;
    std::vector<engine::Ref<MovePoints>> m_movePoints;
    int32_t layerMask = 0;
    int32_t cnt = 0;
    int32_t pi = 0;
    std::vector<engine::Ref<engine::Transform>> RunawayPoint;
    // Indexed by grade 1 to 3 (slot 0 unused).
    std::vector<Kyodan> KyodanPosC;
    std::vector<Kyodan> KyodanPosL;
    std::vector<Kyodan> KyodanPosR;
    std::vector<Kyodan> KyodanPosRotate;

    // The routes that lead from a begin point to an end point: the first route starting at the begin
    // point, then the first route ending at the end point (where the walk stops).
    std::vector<Route> SearchWayPoint(const engine::Vec3& BeginPoint, const engine::Vec3& EndPoint) const;

    // A lectern point of a table by grade and class; null (with a warning) when it is not authored.
    static engine::Transform* KyodanAt(const std::vector<Kyodan>& table, int grade, int classNo);
    // A flight destination by slot; null when the slot is out of range or empty.
    engine::Transform* RunawayPointAt(int index) const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static bool SamePoint(const engine::Vec3& a, const engine::Vec3& b);
    const Route* RouteAt(size_t index) const;

    static inline engine::Ref<AI_MovePointManager> instance;
};

}  // namespace game
