#pragma once
// How carefully an agent steers around its neighbours. Without avoidance it also straightens its
// path only by the crowd's occasional topology pass, not every step: the cheap walk of a body no
// camera sees.
namespace engine {

enum class ObstacleAvoidanceType {
    NoObstacleAvoidance,
    LowQualityObstacleAvoidance,
    MedQualityObstacleAvoidance,
    GoodQualityObstacleAvoidance,
    HighQualityObstacleAvoidance,
};

}  // namespace engine
