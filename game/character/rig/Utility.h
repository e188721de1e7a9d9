#pragma once
// Small helpers of the controller's code.
namespace game::PlayerRig {

class Utility {
public:
    // Whether the bit of the layer is set in the mask.
    static bool InLayerMask(int layer, int mask) { return layer >= 0 && layer < 32 && (mask & (1 << layer)) != 0; }
};

}  // namespace game::PlayerRig
