#pragma once
// Actions done in place: eating and drinking, the computer, the piano, dumbbell curls, squats and
// reading. An action may sit down first, heals by what is eaten, trains the character (with a daily
// tiredness count per kind of training) and ends when the stick is pulled back or pushed sideways.
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "game/character/rig/Ability.h"

namespace game {
class CharacterStatus;
}

namespace game::PlayerRig::Abilities {

class GenericAction : public Ability {
    KV_COMPONENT(GenericAction, Ability)
public:
    enum class Type {
        None,
        PC,
        Eat,
        Drink,
        Write,
        EatSushi,
        Piano02,
        Sleep,
        Danberu,
        ReadBook,
        EatHand,
        EatKnifeFork,
        EatFork,
        EatSpoon,
        EatHasi,
        DrinkCup,
        Squat
    };
    // The tiredness counters start each day here; from 8 on a repetition costs health.
    static constexpr int kFreshCount = 5;
    static constexpr int kTiredCount = 8;
    static constexpr float kTrainingCost = 20;
    static constexpr float kStandInput = 0.1f;

    static void Reflect(engine::Reflector<GenericAction>& r);

    Type actionType = Type::None;  // the action to play (scene files keep "type" for the component type)
    bool StopOnSitEnd = false;
    std::string m_BaseStateName;
    std::string m_UpperBodyStateName;
    engine::Ref<engine::GameObject> DisableObject;  // the food, cup or trigger object acted on
    bool ObjectDeleteOnEnd = false;
    bool Sit = false;  // sit down first
    bool StopOnMove = false;
    // Without StopOnMove the action ends once its state has played through (at least kMinSteps).
    bool m_StopOnStateComplete = true;
    static constexpr int kMinSteps = 30;
    int m_Steps = 0;
    int LifeArmCnt = kFreshCount;
    int LifeLegCnt = kFreshCount;
    int LifeInteliCnt = kFreshCount;
    engine::Ref<CharacterStatus> m_CharacterStatus;

    void ResetTired();
    // One repetition of a training on its counter; answers the points gained.
    int TrainStep(int& counter);

    void AbilityAwake() override;
    bool CanStartAbility() override;
    void AbilityStarted() override;
    std::string_view GetDestinationState(int layer) const override;
    bool Move() override;
    void AbilityStopped() override;

private:
    bool ChooseStates();
    void Heal();
    void StartProps();
};

}  // namespace game::PlayerRig::Abilities
