#pragma once
// Engine-wide quality state the game sets: the global texture mipmap limit (0 full resolution,
// 1 half, 2 quarter, 3 eighth). Held by the render system.

namespace engine {

class QualitySettings {
public:
    static constexpr int kMaxTextureLimit = 3;

    static int masterTextureLimit();
    // Values outside 0..3 are logged and clamped.
    static void setMasterTextureLimit(int limit);
};

}  // namespace engine
