#pragma once
// The desk and hand props of the rooms. Only the loose dumbbell's return to the boy's home is here so
// far; the NPC props work completes it.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game {

class DeskObjManager : public engine::Component {
    KV_COMPONENT(DeskObjManager, engine::Component)
public:
    static void Reflect(engine::Reflector<DeskObjManager>& r);
    static DeskObjManager* Instance() { return instance.get(); }

    void Awake() override;

    // Puts the loose dumbbell back at its place in the boy's home.
    void WarpDanbelBoku();

    engine::Ref<engine::GameObject> HideDanberu;
    engine::Ref<engine::Transform> DanberuPosBoku;

private:
    static inline engine::Ref<DeskObjManager> instance;
};

}  // namespace game
