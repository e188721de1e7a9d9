#pragma once
// Which placed pickups of the world were taken: one flag per pickup, stored with the save and applied
// on the first frame of a loaded game.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class PickupItemActiveManager : public engine::Component {
    KV_COMPONENT(PickupItemActiveManager, engine::Component)
public:
    static void Reflect(engine::Reflector<PickupItemActiveManager>& r);
    static PickupItemActiveManager* Instance() { return instance.get(); }

    void Awake() override;
    // First frame only: a loaded game hides the pickups that were taken; then the per-frame work stops.
    void Update() override;

    // False when nothing is stored; else copies the stored flags over the common positions.
    bool Load();
    // Each pickup is shown exactly when its flag says it was not taken.
    void CheckItemVisible();
    // A flag per pickup from whether it is still shown, then stored.
    void Save();

    std::vector<engine::Ref<engine::GameObject>> Items;
    std::vector<uint8_t> IGetFlag;  // 1: taken

private:
    static inline engine::Ref<PickupItemActiveManager> instance;
};

}  // namespace game
