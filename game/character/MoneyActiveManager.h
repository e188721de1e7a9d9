#pragma once
// The money objects lying in the town: which were taken is stored with the save and applied on the
// first frame of a loaded game. A money object is taken exactly when it is hidden at save time.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class MoneyActiveManager : public engine::Component {
    KV_COMPONENT(MoneyActiveManager, engine::Component)
public:
    static void Reflect(engine::Reflector<MoneyActiveManager>& r);
    static MoneyActiveManager* Instance() { return instance.get(); }

    void Awake() override;
    void OnDestroy() override;
    // First frame only: a loaded game hides the money that was taken; then the per-frame work stops.
    void Update() override;

    // A flag per money object from whether it is still shown, then stored.
    void Save();
    // False when nothing usable is stored (no key; another type or length, with a warning); else the
    // stored flags replace MoneyFlag.
    bool Load();
    // Each money object is shown exactly when its flag says it was not taken.
    void CheckMoneyVisible();

    std::vector<engine::Ref<engine::GameObject>> Moneys;
    std::vector<uint8_t> MoneyFlag;  // 1: taken

private:
    static inline engine::Ref<MoneyActiveManager> instance;
};

}  // namespace game
