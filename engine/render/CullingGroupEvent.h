#pragma once
// What changed for one sphere of a CullingGroup this frame.
namespace engine {

struct CullingGroupEvent {
    int index = 0;
    bool isVisible = false;
    bool wasVisible = false;
    // Distance bands: 0 is nearer than the first bounding distance; the band count means past the last.
    int currentDistance = 0;
    int previousDistance = 0;

    bool hasBecomeVisible() const { return isVisible && !wasVisible; }
    bool hasBecomeInvisible() const { return !isVisible && wasVisible; }
};

}  // namespace engine
