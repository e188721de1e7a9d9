#pragma once
// The stored part of a character's status, described once. The table below gives every stored value
// its type, name, range and default, in the stored order: the values follow each other with no names
// or tags between them, so this order is the file format. CharacterStatus holds these values as its
// stored part (it derives from this record), so a save copies the part out and a load copies a
// checked record in. Adding a line to the table adds the value to the character, the save, the load
// and the checks. The face state, the seat, the camera mode, the items (stored under a key of their
// own), the carried props and the charms are not stored.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"
#include "game/world/SusiEatTrigger.h"

namespace game {

class CharacterStatus;

// The values a stored number (or each entry of a stored list) may hold. Clamped values are brought
// inside when a record loads; a refused value makes the stored record unusable.
struct StoredRange {
    enum class Kind { Any, Clamp, Refuse };
    Kind kind = Kind::Any;
    double lo = 0;
    double hi = 0;
};

struct CharacterStatusRecord {
    enum class Personality { Kurai = 0, Otonasii, Futu, Akarui, Kappatu, Kougeki };
    static constexpr int kPersonalityCount = 6;
    enum class Club {
        None = 0,
        Soccer,
        Valley,
        Tennis,
        BaseBall,
        Takkyu,
        Rikujo,
        Kendo,
        KickBoxing,
        Basket,
        Swim,
        Ride,
        Book,
        StudentCouncil,
    };
    static constexpr int kClubCount = 14;
    static constexpr int kMaxCharacter = 150;  // likability entries, one per character ID
    static constexpr int kLikeMin = -999;
    static constexpr int kLikeMax = 999;
    static constexpr int kMoneyCap = 999999999;

    static constexpr StoredRange kAnyValue{};
    static constexpr StoredRange kHungerRange{StoredRange::Kind::Clamp, 0, 100};
    static constexpr StoredRange kMoneyRange{StoredRange::Kind::Clamp, std::numeric_limits<int>::min(), kMoneyCap};
    static constexpr StoredRange kLikeRange{StoredRange::Kind::Refuse, kLikeMin, kLikeMax};

    // X(type, name, range, default), one line per stored value in the stored order. Enumerations
    // must hold one of their names' values; a list must have its default's length (a shorter one
    // fills the start of the default when it loads).
#define KV_CHARACTER_STATUS_RECORD(X)                                                \
    X(int, ID, kAnyValue, -1)                                                        \
    X(bool, ActiveOnVisible, kAnyValue, false)                                       \
    X(int, Sex, kAnyValue, 0)                                                        \
    X(int, Age, kAnyValue, 16)                                                       \
    X(float, Stature, kAnyValue, 165)                                                \
    X(std::string, Name, kAnyValue, std::string())                                   \
    X(bool, NameChange, kAnyValue, false)                                            \
    X(int, HPMax, kAnyValue, 100)                                                    \
    X(int, HP, kAnyValue, 100)                                                       \
    X(int, Sield, kAnyValue, 100)                                                    \
    X(int, SieldMax, kAnyValue, 100)                                                 \
    X(int, MP, kAnyValue, 100)                                                       \
    X(int, MPMax, kAnyValue, 100)                                                    \
    X(float, ArmStrength, kAnyValue, 1)                                              \
    X(float, LegStrength, kAnyValue, 1)                                              \
    X(float, Intelligence, kAnyValue, 1)                                             \
    X(engine::Vec3, Position, kAnyValue, engine::Vec3(0, 0, 0))                      \
    X(engine::Vec3, Rotation, kAnyValue, engine::Vec3(0, 0, 0))                      \
    X(int, State, kAnyValue, 0)                                                      \
    X(int, AnimeState, kAnyValue, 0)                                                 \
    X(int, Goto, kAnyValue, 0)                                                       \
    X(int, Hungry, kHungerRange, 0)                                                  \
    X(int, Condition, kAnyValue, 0)                                                  \
    X(int, Money, kMoneyRange, 500)                                                  \
    X(std::string, WantEat, kAnyValue, std::string())                                \
    X(int, WantGo, kAnyValue, 0)                                                     \
    X(bool, Revenge, kAnyValue, false)                                               \
    X(int, isMood, kAnyValue, 0)                                                     \
    X(Personality, isPersonality, kAnyValue, Personality::Futu)                      \
    X(int, ClassRoom, kAnyValue, 0)                                                  \
    X(Club, JoinedClub, kAnyValue, Club::None)                                       \
    X(bool, LookAt, kAnyValue, true)                                                 \
    X(bool, LookAt_HeadRotate, kAnyValue, true)                                      \
    X(bool, LookAt_EyeRotate, kAnyValue, true)                                       \
    X(float, RagdollResetTime, kAnyValue, 3)                                         \
    X(bool, isDown, kAnyValue, false)                                                \
    X(bool, isSwim, kAnyValue, false)                                                \
    X(bool, AnimatorOFF_OnUnvisible, kAnyValue, true)                                \
    X(bool, AnimatorCull_OnUnvisible, kAnyValue, true)                               \
    X(SusiEatTrigger::Type, Event_EatType, kAnyValue, SusiEatTrigger::Type::Tokujou) \
    X(std::vector<int16_t>, Likability, kLikeRange, std::vector<int16_t>(kMaxCharacter, 0))

#define KV_STORED_MEMBER(type, name, range, def) type name = def;
    KV_CHARACTER_STATUS_RECORD(KV_STORED_MEMBER)
#undef KV_STORED_MEMBER

    // Longest name or text a save may hold: far beyond any the game writes (a few dozen bytes).
    static constexpr size_t kMaxTextBytes = 1024;

    bool operator==(const CharacterStatusRecord&) const = default;
    static void Reflect(engine::RecordReflector<CharacterStatusRecord>& r);

    // The stored part of a live character.
    static CharacterStatusRecord From(const CharacterStatus& status);
    // False (with the reason) when a stored value cannot belong to a real character: an enumeration
    // value without a name, a list of another length than its default, a value a refusing range
    // excludes, a sex other than boy or girl, money outside 0 to the cap, health, shield or power
    // outside 0 to its maximum, a float that is not finite, a text longer than kMaxTextBytes, or a
    // likability value past the clamp.
    bool IsValid(std::string* reason = nullptr) const;
    // Brings clamped values inside their ranges and lists to their default's length.
    void ClampToRanges();
};

}  // namespace game
