/*
 * Checks, clamps and reflects a character's stored values by expanding the
 * KV_CHARACTER_STATUS_RECORD table once for each job, so all three follow the same fields in the
 * same order. The templates at the top choose their handling by a field's type: enumeration, list,
 * number or anything else. IsValid changes nothing and adds rules that a single field's range
 * cannot express, while ClampToRanges alters the record and reports nothing. Both measure lists
 * against one shared default record.
 */
#include "game/character/CharacterStatusRecord.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "game/character/CharacterStatus.h"

namespace game {
namespace {

template <typename T>
constexpr bool kIsList = false;
// Matches std::vector only, so a std::string is not walked entry by entry as a list.
template <typename E>
constexpr bool kIsList<std::vector<E>> = true;

// C++ counts bool as arithmetic; it is taken out here so that ranges never apply to flags.
template <typename T>
constexpr bool kIsNumber = std::is_arithmetic_v<T> && !std::is_same_v<T, bool>;

// Both bounds are allowed: with -999 to 999, 999 passes and 1000 is excluded. A Clamp range
// excludes nothing, so a Hungry of 130 passes IsValid.
template <typename T>
bool Excluded(T value, const StoredRange& range) {
    return range.kind == StoredRange::Kind::Refuse && (value < range.lo || value > range.hi);
}

template <typename T>
std::string Text(T value) {
    if constexpr (std::is_floating_point_v<T>) return std::to_string(value);
    // The cast admits scoped enumerations, which std::to_string does not accept.
    return std::to_string(static_cast<int64_t>(value));
}

// Whether one stored value can belong to a real character; else the reason.
template <typename T>
bool Acceptable(const char* name, const T& value, const StoredRange& range, const T& def, std::string& why) {
    if constexpr (std::is_enum_v<T>) {
        if (engine::TypeOf<T>().enumName(static_cast<int64_t>(value))) return true;
        why = std::string(name) + " holds " + Text(value) + ", which is no name's value";
        return false;
    } else if constexpr (kIsList<T>) {
        if (value.size() != def.size()) {
            why = std::string(name) + " holds " + std::to_string(value.size()) + " entries, not " +
                  std::to_string(def.size());
            return false;
        }
        for (const auto& entry : value) {
            if (!Excluded(entry, range)) continue;
            why = std::string(name) + " value " + Text(entry) + " out of range";
            return false;
        }
        return true;
    } else if constexpr (kIsNumber<T>) {
        if (!Excluded(value, range)) return true;
        why = std::string(name) + " value " + Text(value) + " out of range";
        return false;
    } else {
        // Flags, texts and vectors pass here; IsValid looks at text sizes and vector components
        // after the table.
        return true;
    }
}

template <typename T>
void Clamp(T& value, const StoredRange& range, const T& def) {
    if constexpr (kIsList<T>) {
        // A shorter list fills the start of its default; a longer one loses its tail.
        const size_t stored = std::min(value.size(), def.size());
        value.resize(def.size());
        // With 100 entries stored of 150, entries 100 to 149 come from the default; resize alone
        // would leave them zero.
        std::copy(def.begin() + static_cast<std::ptrdiff_t>(stored), def.end(),
                  value.begin() + static_cast<std::ptrdiff_t>(stored));
        // Each entry stands in as its own default, because the number branch never reads that
        // argument.
        for (auto& entry : value) Clamp(entry, range, entry);
    } else if constexpr (kIsNumber<T>) {
        if (range.kind == StoredRange::Kind::Any) return;
        // A Money of 1500000000 becomes 999999999, but -5 stays, as the range's lower bound is the
        // smallest int; IsValid refuses it.
        value = static_cast<T>(std::clamp<double>(value, range.lo, range.hi));
    }
}

// Built on first use and then shared, so checks don't construct the 150-entry list again for each
// field.
const CharacterStatusRecord& Defaults() {
    static const CharacterStatusRecord defaults;
    return defaults;
}

}  // namespace

void CharacterStatusRecord::Reflect(engine::RecordReflector<CharacterStatusRecord>& r) {
#define KV_STORED_FIELD(type, name, range, def) r.field(#name, &CharacterStatusRecord::name);
    KV_CHARACTER_STATUS_RECORD(KV_STORED_FIELD)
#undef KV_STORED_FIELD
}

// Returning the base part by value gives a snapshot: later changes to the live character don't
// reach it.
CharacterStatusRecord CharacterStatusRecord::From(const CharacterStatus& status) {
    return static_cast<const CharacterStatusRecord&>(status);
}

// Stops at the first failure, table fields first in stored order. The reason is written only on
// failure and may be null.
bool CharacterStatusRecord::IsValid(std::string* reason) const {
    std::string why;
#define KV_STORED_CHECK(type, name, range, def)                  \
    if (!Acceptable(#name, name, range, Defaults().name, why)) { \
        if (reason) *reason = why;                               \
        return false;                                            \
    }
    KV_CHARACTER_STATUS_RECORD(KV_STORED_CHECK)
#undef KV_STORED_CHECK
    // What the table's ranges cannot say: values bound by each other, and the sizes of a real record.
    auto refuse = [reason](std::string why) {
        if (reason) *reason = std::move(why);
        return false;
    };
    if (Sex != 0 && Sex != 1) return refuse("sex " + std::to_string(Sex));
    if (Money < 0 || Money > CharacterStatus::kMoneyCap) return refuse("money " + std::to_string(Money));
    // A pool may be empty, even 0 of 0, but 120 of 100 or a negative maximum is refused.
    const struct {
        const char* name;
        int value, max;
    } pools[] = {{"HP", HP, HPMax}, {"Sield", Sield, SieldMax}, {"MP", MP, MPMax}};
    for (const auto& p : pools)
        if (p.max < 0 || p.value < 0 || p.value > p.max)
            return refuse(std::string(p.name) + " " + std::to_string(p.value) + " of " + std::to_string(p.max));
    const float floats[] = {Stature,    ArmStrength, LegStrength, Intelligence, Position.x,      Position.y,
                            Position.z, Rotation.x,  Rotation.y,  Rotation.z,   RagdollResetTime};
    for (float f : floats)
        if (!std::isfinite(f)) return refuse("a float that is not a finite number");
    for (const std::string* text : {&Name, &WantEat})
        if (text->size() > kMaxTextBytes) return refuse("a text of " + std::to_string(text->size()) + " bytes");
    // The bounds come from the hand-kept counts, so a new Personality or Club name needs its count
    // raised too, or its value is refused here.
    const int personality = static_cast<int>(isPersonality);
    if (personality < 0 || personality >= CharacterStatus::kPersonalityCount)
        return refuse("unknown personality " + std::to_string(personality));
    const int club = static_cast<int>(JoinedClub);
    if (club < 0 || club >= CharacterStatus::kClubCount) return refuse("unknown club " + std::to_string(club));
    const int eat = static_cast<int>(Event_EatType);
    if (!SusiEatTrigger::IsKnownType(eat)) return refuse("unknown sushi kind " + std::to_string(eat));
    if (Likability.size() != static_cast<size_t>(CharacterStatus::kMaxCharacter))
        return refuse("likability holds " + std::to_string(Likability.size()) + " entries, not " +
                      std::to_string(CharacterStatus::kMaxCharacter));
    for (int16_t like : Likability)
        if (like < CharacterStatus::kLikeMin || like > CharacterStatus::kLikeMax)
            return refuse("likability value " + std::to_string(like) + " out of range");
    return true;
}

// Enumerations, flags, texts and vectors stay as they are, so a clamped record can still fail
// IsValid.
void CharacterStatusRecord::ClampToRanges() {
#define KV_STORED_CLAMP(type, name, range, def) Clamp(name, range, Defaults().name);
    KV_CHARACTER_STATUS_RECORD(KV_STORED_CLAMP)
#undef KV_STORED_CLAMP
}

}  // namespace game
