#pragma once
// The body work of a conversation: turning one character to another about the vertical axis, aiming
// the look-at solver at a head, playing a named animation, looking up an ability by its type name,
// freezing a body in place and switching the player's gameplay input.
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/physics/RigidbodyConstraints.h"

namespace game {

namespace PlayerRig {
class Ability;
}

class TalkPose {
public:
    // Turns `who` to face `target` on the ground plane (nothing when they stand on one spot).
    static void TurnToward(engine::GameObject& who, const engine::GameObject& target);
    // Aims who's look-at solver at the target's head and switches it on (nothing without a solver).
    static void LookAtHead(engine::GameObject& who, engine::GameObject& target);
    static void LookOff(engine::GameObject& who);
    // Plays the states through the character's named-animation ability (empty: that layer keeps its).
    static void Play(engine::GameObject& who, const std::string& base, const std::string& upper, bool autoStop = true);
    static void StopMovement(engine::GameObject& who);
    // The character's ability of that type (the seat and ride abilities are found so), or null.
    static PlayerRig::Ability* FindAbility(const engine::GameObject& who, std::string_view typeName);
    static bool AbilityActive(const engine::GameObject& who, std::string_view typeName);
    static void StopAbility(engine::GameObject& who, std::string_view typeName);
    // A rigid body held kinematic with all motion frozen; `before` receives its former state.
    struct BodyState {
        bool kinematic = false;
        engine::RigidbodyConstraints constraints = engine::RigidbodyConstraints::None;
    };
    static bool Freeze(engine::GameObject& who, BodyState* before = nullptr);
    static void Restore(engine::GameObject& who, const BodyState& state);
    // The player's gameplay input and its controller handler on or off.
    static void GameplayInput(engine::GameObject& player, bool on);
};

}  // namespace game
