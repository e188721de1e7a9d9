#pragma once
// Reuses copies of templates: Instantiate hands out a sleeping copy of the same template when one
// is free, Destroy puts a pooled copy back to sleep and destroys anything else.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace game::PlayerRig {

class ObjectPool : public engine::EngineSystem {
public:
    int order() const override { return engine::kOrderObjectPool; }
    static engine::GameObject* Instantiate(const engine::GameObject& original, const engine::Vec3& position,
                                           const engine::Quat& rotation);
    static engine::GameObject* Spawn(const engine::GameObject& original, const engine::Vec3& position,
                                     const engine::Quat& rotation) {
        return Instantiate(original, position, rotation);
    }
    static void Destroy(engine::GameObject* instance);
    // Sleeping copies of the template (tests and checks).
    static int FreeCount(const engine::GameObject& original);

private:
    static ObjectPool* Pool();

    std::unordered_map<uint64_t, std::vector<engine::Ref<engine::GameObject>>> free_;  // by template
    std::unordered_map<uint64_t, uint64_t> templateOf_;                                // copy -> template
};

}  // namespace game::PlayerRig
