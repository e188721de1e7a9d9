#pragma once
// A line through points (a skid trail, a path drawn for debugging), with a width from start to end.
// Its bounds come from its points.
#include <span>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

enum class LineAlignment { View, TransformZ };

class LineRenderer : public Renderer {
    KV_COMPONENT(LineRenderer, Renderer)
public:
    static void Reflect(Reflector<LineRenderer>& r);

    float startWidth = 1;
    float endWidth = 1;
    // Points are in world space when set, else in the object's local space.
    bool useWorldSpace = true;
    // View faces the camera; TransformZ lies flat, facing the object's Z axis.
    LineAlignment alignment = LineAlignment::View;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // New points start at the origin.
    void setPositionCount(int count);
    // An index outside the points is logged and ignored (reads the origin).
    void SetPosition(int index, const Vec3& position);
    Vec3 GetPosition(int index) const;
    void SetPositions(std::span<const Vec3> positions);
    const std::vector<Vec3>& positions() const { return positions_; }
    // Sets both ends.
    void setWidth(float width) { startWidth = endWidth = width; }

    Bounds bounds() const override;

private:
    std::vector<Vec3> positions_;
};

}  // namespace engine
