#pragma once
// A stand-in for a crowd NPC that is out of sight: it walks the mob's patrol on its own at low cost,
// keeps the mob's modes and timetable stepping, and hands the mob its place back once it is seen.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/npc/CharacterAI.h"

namespace game {
class CharacterAI_Set;
class CharacterAI_Time;
namespace PlayerRig {
class Health;
}

class IsRenderedDummy : public engine::Component {
    KV_COMPONENT(IsRenderedDummy, engine::Component)
public:
    static void Reflect(engine::Reflector<IsRenderedDummy>& r);

    // The proxy walks this many times the mob's speed factor (metres per second).
    static constexpr float kWalkFactor = 10;
    // Closer than this to its target, a point patrol goes on to the next point.
    static constexpr float kReach = 1;

    engine::Ref<engine::GameObject> MobObj;
    bool _isRendered = false;
    engine::Ref<CharacterAI> m_CharacterAI;
    engine::Ref<CharacterAI_Time> m_AI_time;
    engine::Ref<CharacterAI_Set> m_AI_set;
    engine::Ref<PlayerRig::Health> m_Health;
    float LastTime = 0;
    float ElapsedTime = 0;
    int32_t isPatroled = 0;
    bool PatrolEnd = false;
    int32_t isMoveMode = 0;
    int32_t isActionMode = 0;
    // The number of entries of the mob's timetable, as last seen (a watch for the authors).
    int32_t watch_nextMove = 0;
    CharacterAI::ActionMode isActionModeBU = CharacterAI::ActionMode::None;

    // One step of the stand-in: its walk, the mob's modes copied, the mob's step completion and timetable.
    void PositionUpdate();
    void LastTimeUpdate();

    void OnEnable() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

private:
    bool BindMob();
    void Walk(CharacterAI& ai);
    void NextPatrolPoint(CharacterAI& ai);
    void Watch();

    bool bound_ = false;
};

}  // namespace game
