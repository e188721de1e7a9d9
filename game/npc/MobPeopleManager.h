#pragma once
// Crowd relocation: the town's passers-by follow the player. While the player is in one of the three
// outdoor areas (the pedestrian streets, the residential quarter, the amusement park), each idle mob
// last placed for another area is moved onto that area's template, one mob per 0.05 s. The world
// manager starts a pass on its frame slot.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/core/SystemManager.h"
#include "game/npc/CharacterAI.h"

namespace game {

class MobPeopleManager : public engine::Component {
    KV_COMPONENT(MobPeopleManager, engine::Component)
public:
    using PlaceID = SystemManager::PlaceID;
    static constexpr float kStepWait = 0.05f;

    static void Reflect(engine::Reflector<MobPeopleManager>& r);
    static MobPeopleManager* Instance() { return instance.get(); }

    void Awake() override;
    void Start() override;

    // Handles the next mob and schedules itself again; a pass ends at the end of the list.
    void Check();

    // Authored: the crowd and, index-aligned with it, each mob's template in each area.
    std::vector<engine::Ref<engine::GameObject>> Mobs;
    std::vector<engine::Ref<CharacterAI>> AI_Yuhodo, AI_Jutaku, AI_Yuenchi;
    // The place each mob was last handled for.
    std::vector<PlaceID> mArea;
    int32_t i = 0;
    int32_t cmax = 0;
    int CheckCount = 0;  // checks run (read by tests and the runner)
    int MovedCount = 0;  // mobs moved onto a template

private:
    bool IsBusy(const engine::GameObject& mob) const;
    // The template of mob index in the place's area; null for a place without templates.
    CharacterAI* TemplateFor(PlaceID place, size_t index) const;
    void MoveOnto(engine::GameObject& mob, CharacterAI& tmpl);

    static inline engine::Ref<MobPeopleManager> instance;
};

}  // namespace game
