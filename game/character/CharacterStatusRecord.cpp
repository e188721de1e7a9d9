#include "game/character/CharacterStatusRecord.h"

#include <cmath>

namespace game {

void CharacterStatusRecord::Reflect(engine::RecordReflector<CharacterStatusRecord>& r) {
    using R = CharacterStatusRecord;
    r.field("ID", &R::ID)
        .field("ActiveOnVisible", &R::ActiveOnVisible)
        .field("Sex", &R::Sex)
        .field("Age", &R::Age)
        .field("Stature", &R::Stature)
        .field("Name", &R::Name)
        .field("NameChange", &R::NameChange)
        .field("HPMax", &R::HPMax)
        .field("HP", &R::HP)
        .field("Sield", &R::Sield)
        .field("SieldMax", &R::SieldMax)
        .field("MP", &R::MP)
        .field("MPMax", &R::MPMax)
        .field("ArmStrength", &R::ArmStrength)
        .field("LegStrength", &R::LegStrength)
        .field("Intelligence", &R::Intelligence)
        .field("Position", &R::Position)
        .field("Rotation", &R::Rotation)
        .field("State", &R::State)
        .field("AnimeState", &R::AnimeState)
        .field("Goto", &R::Goto)
        .field("Hungry", &R::Hungry)
        .field("Condition", &R::Condition)
        .field("Money", &R::Money)
        .field("WantEat", &R::WantEat)
        .field("WantGo", &R::WantGo)
        .field("Revenge", &R::Revenge)
        .field("isMood", &R::isMood)
        .field("isPersonality", &R::isPersonality)
        .field("ClassRoom", &R::ClassRoom)
        .field("JoinedClub", &R::JoinedClub)
        .field("LookAt", &R::LookAt)
        .field("LookAt_HeadRotate", &R::LookAt_HeadRotate)
        .field("LookAt_EyeRotate", &R::LookAt_EyeRotate)
        .field("RagdollResetTime", &R::RagdollResetTime)
        .field("isDown", &R::isDown)
        .field("isSwim", &R::isSwim)
        .field("AnimatorOFF_OnUnvisible", &R::AnimatorOFF_OnUnvisible)
        .field("AnimatorCull_OnUnvisible", &R::AnimatorCull_OnUnvisible)
        .field("Event_EatType", &R::Event_EatType)
        .field("Likability", &R::Likability);
}

CharacterStatusRecord CharacterStatusRecord::From(const CharacterStatus& s) {
    CharacterStatusRecord r;
    r.ID = s.ID;
    r.ActiveOnVisible = s.ActiveOnVisible;
    r.Sex = s.Sex;
    r.Age = s.Age;
    r.Stature = s.Stature;
    r.Name = s.Name;
    r.NameChange = s.NameChange;
    r.HPMax = s.HPMax;
    r.HP = s.HP;
    r.Sield = s.Sield;
    r.SieldMax = s.SieldMax;
    r.MP = s.MP;
    r.MPMax = s.MPMax;
    r.ArmStrength = s.ArmStrength;
    r.LegStrength = s.LegStrength;
    r.Intelligence = s.Intelligence;
    r.Position = s.Position;
    r.Rotation = s.Rotation;
    r.State = s.State;
    r.AnimeState = s.AnimeState;
    r.Goto = s.Goto;
    r.Hungry = s.Hungry;
    r.Condition = s.Condition;
    r.Money = s.Money;
    r.WantEat = s.WantEat;
    r.WantGo = s.WantGo;
    r.Revenge = s.Revenge;
    r.isMood = s.isMood;
    r.isPersonality = s.isPersonality;
    r.ClassRoom = s.ClassRoom;
    r.JoinedClub = s.JoinedClub;
    r.LookAt = s.LookAt;
    r.LookAt_HeadRotate = s.LookAt_HeadRotate;
    r.LookAt_EyeRotate = s.LookAt_EyeRotate;
    r.RagdollResetTime = s.RagdollResetTime;
    r.isDown = s.isDown;
    r.isSwim = s.isSwim;
    r.AnimatorOFF_OnUnvisible = s.AnimatorOFF_OnUnvisible;
    r.AnimatorCull_OnUnvisible = s.AnimatorCull_OnUnvisible;
    r.Event_EatType = s.Event_EatType;
    r.Likability = s.Likability;
    return r;
}

bool CharacterStatusRecord::IsValid(std::string* reason) const {
    auto refuse = [reason](std::string why) {
        if (reason) *reason = std::move(why);
        return false;
    };
    if (Sex != 0 && Sex != 1) return refuse("sex " + std::to_string(Sex));
    if (Money < 0 || Money > CharacterStatus::kMoneyCap) return refuse("money " + std::to_string(Money));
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

}  // namespace game
