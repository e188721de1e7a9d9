#pragma once
// The stored form of a character's status record: 41 values in a fixed order with no names or tags
// between them, so this order is the file format. The face state, the seat, the camera mode, the
// items (stored under a key of their own), the carried props and the charms are not stored.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"
#include "game/character/CharacterStatus.h"
#include "game/world/SusiEatTrigger.h"

namespace game {

struct CharacterStatusRecord {
    int ID = -1;
    bool ActiveOnVisible = false;
    int Sex = 0;
    int Age = 16;
    float Stature = 165;
    std::string Name;
    bool NameChange = false;
    int HPMax = 100;
    int HP = 100;
    int Sield = 100;
    int SieldMax = 100;
    int MP = 100;
    int MPMax = 100;
    float ArmStrength = 1;
    float LegStrength = 1;
    float Intelligence = 1;
    engine::Vec3 Position{0, 0, 0};
    engine::Vec3 Rotation{0, 0, 0};
    int State = 0;
    int AnimeState = 0;
    int Goto = 0;
    int Hungry = 0;
    int Condition = 0;
    int Money = 500;
    std::string WantEat;
    int WantGo = 0;
    bool Revenge = false;
    int isMood = 0;
    CharacterStatus::Personality isPersonality = CharacterStatus::Personality::Futu;
    int ClassRoom = 0;
    CharacterStatus::Club JoinedClub = CharacterStatus::Club::None;
    bool LookAt = true;
    bool LookAt_HeadRotate = true;
    bool LookAt_EyeRotate = true;
    float RagdollResetTime = 3;
    bool isDown = false;
    bool isSwim = false;
    bool AnimatorOFF_OnUnvisible = true;
    bool AnimatorCull_OnUnvisible = true;
    SusiEatTrigger::Type Event_EatType = SusiEatTrigger::Type::Tokujou;
    std::vector<int16_t> Likability = std::vector<int16_t>(CharacterStatus::kMaxCharacter, 0);

    // Longest name or text a save may hold: far beyond any the game writes (a few dozen bytes).
    static constexpr size_t kMaxTextBytes = 1024;

    bool operator==(const CharacterStatusRecord&) const = default;
    static void Reflect(engine::RecordReflector<CharacterStatusRecord>& r);

    static CharacterStatusRecord From(const CharacterStatus& status);
    // False (with the reason) when a stored value cannot belong to a real character: an enumeration
    // out of range, a sex other than boy or girl, money outside 0 to the cap, health, shield or power
    // outside 0 to its maximum, a float that is not finite, a text longer than kMaxTextBytes, a
    // likability array that is not one entry per character or a value past the clamp.
    bool IsValid(std::string* reason = nullptr) const;
};

}  // namespace game
