// The action an NPC performs once it has reached the goal of its timetable step: the step runs the
// current action (CharacterAI.cpp leaves the rest of the behaviour to the other files).
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "game/character/CharacterStatus.h"
#include "game/npc/CharacterAI.h"
#include "game/npc/CharacterAI_Time.h"
#include "game/npc/StudentManager.h"

namespace game {

namespace {

using Action = CharacterAI::ActionMode;

// Where the school bag rides on the chest bone.
constexpr engine::Vec3 kBagOnChestPosition{0.3223F, -0.3544F, -0.259F};
constexpr engine::Vec3 kBagOnChestEuler{13.73F, -95.923F, 0.633F};

// The student's timetable becomes the given set, started where the clock stands; an empty set would
// leave the NPC with no day at all, so it keeps the timetable it has and its current entry ends.
void LoadDaySet(CharacterAI& ai, CharacterAI_Time::NextMoveList entries, const char* what) {
    CharacterAI_Time* timetable = ai.m_CharacterAI_Time.get();
    if (!timetable || entries.empty()) {
        engine::LogWarning("{}: no {} set{}; the current entry ends", ai.gameObject().name(), what,
                           timetable ? "" : " (no timetable)");
        ai.CheckComplite();
        return;
    }
    timetable->SetNextMove(std::move(entries));
    timetable->NowState = -1;
    ai.isPatroled = -1;
    ai.PatrolEnd = false;
    ai.MoveComplite = false;
    timetable->Next(false);
}

}  // namespace

void CharacterAI::ActionCheck(ActionMode amode, bool /*Reset*/) {
    switch (amode) {
        case Action::SleepDiss:
            ActionSleepDiss();
            break;
        case Action::GetSchool:
            ActionGetSchool();
            break;
        case Action::GetAfterSchool:
            ActionGetAfterSchool();
            break;
        default:
            // The other actions come with the rest of the NPC actions work.
            break;
    }
}

void CharacterAI::ActionSleepDiss() {
    WillDestroyObjReset();
    if (isClothChanged && RestoreCloth) {
        // The uniform body goes to sleep in place of the one in sports clothes.
        isClothChanged = !PutUniformBack();
        if (CharacterAI* uniform = RestoreCloth->GetComponent<CharacterAI>()) {
            uniform->isActionMode = Action::SleepDiss;
            uniform->isClothChanged = false;
        }
        isActionMode = Action::None;
        gameObject().SetActive(false);
        return;
    }
    KabanToru();
    isSleepDiss = true;
    isActionMode = Action::None;
    CheckComplite();
    if (StudentManager* roster = StudentManager::Instance()) {
        roster->AddWakeUpObj(*this);
    } else {
        engine::LogWarning("{}: no school roster to wake it up again", gameObject().name());
    }
    gameObject().SetActive(false);
}

void CharacterAI::ActionGetSchool() {
    isActionMode = Action::None;
    StudentManager* roster = StudentManager::Instance();
    if (!roster) {
        engine::LogWarning("{}: no school roster for its school day", gameObject().name());
        CheckComplite();
        return;
    }
    LoadDaySet(*this, roster->GetAI_School(CharacterID()), "school day");
}

void CharacterAI::ActionGetAfterSchool() {
    isActionMode = Action::None;
    const CharacterStatus* status = m_CharacterStatus.get();
    const CharacterStatus::Club club = status ? status->JoinedClub : CharacterStatus::Club::None;
    if (club == CharacterStatus::Club::None) {
        CheckComplite();
        return;
    }
    StudentManager* roster = StudentManager::Instance();
    if (!roster) {
        engine::LogWarning("{}: no school roster for its club", gameObject().name());
        CheckComplite();
        return;
    }
    LoadDaySet(*this, roster->GetAI_Club(club), "club");
}

void CharacterAI::KabanToru() {
    engine::Transform* bag = KabanTrm.get();
    engine::Transform* chest = CharacterChestT.get();
    if (!m_MySeat || !bag) return;
    if (!chest) {
        engine::LogWarning("{}: no chest bone to carry its bag", gameObject().name());
        return;
    }
    bag->SetParent(chest, false);
    bag->setLocalPosition(kBagOnChestPosition);
    bag->setLocalRotation(engine::math::Euler(kBagOnChestEuler));
}

}  // namespace game
