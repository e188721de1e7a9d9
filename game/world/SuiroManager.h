#pragma once
// The waterway passage: four volumes lie along the waterway, numbered 1 to 4. Passing all four in
// order, from either end, clears the waterway mission. Progress only moves forward: a volume out of
// order leaves it where it is. It is not saved.
#include "engine/core/Component.h"

namespace game {

class SuiroManager : public engine::Component {
    KV_COMPONENT(SuiroManager, engine::Component)
public:
    static void Reflect(engine::Reflector<SuiroManager>& r);
    static SuiroManager* Instance() { return instance.get(); }

    void Awake() override;

    // A body came into volume `num`: one step of the progress.
    void SuiroEnter(int num);

    // 1 to 4 going from volume 1 towards 4, -1 to -4 going from 4 towards 1; 0 before the first.
    int SuiroTuka = 0;

private:
    static void ClearMission();

    static inline engine::Ref<SuiroManager> instance;
};

}  // namespace game
