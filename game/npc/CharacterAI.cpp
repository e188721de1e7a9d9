#include "game/npc/CharacterAI.h"

#include "engine/core/Log.h"
#include "game/npc/TimetableEntry.h"

namespace game {

KV_ENUM(game::CharacterAI::Room, "None", "Class1_1", "Class1_2", "Class2_1", "Class2_2", "Class3_1", "Class3_2",
        "Ongaku", "Bijutsu", "Rika", "Kateika", "PC", "Tosyo", "Ground", "Takkyu", "TaiikuKan", "Tennis", "Pool",
        "Classroom");
KV_ENUM(game::CharacterAI::PurposeMode, "Defender", "Attacker", "Catcher", "ShopMember", "Teacher", "Student", "People",
        "Patroller", "None", "Police");
KV_ENUM(game::CharacterAI::MoveMode, "None", "Idle", "Sleep", "Die", "Seach", "Chase", "Attack", "Goto", "Defend",
        "Guard", "PathMotion", "Return", "Action", "Itagaki", "Goumon_Kousoku", "SitMySeat", "Runaway", "GotoSeatAuto",
        "Pannic", "Stop", "GotoHome", "GotoClub", "SitClubSeat");
KV_ENUM(game::CharacterAI::ActionMode, "Stand", "Sleep", "Sit", "Eat", "Drink", "Kiss", "ShakeHands", "Dance1", "None",
        "TalkNoGestures", "Talk1", "LookAt", "RotateToTarget", "RotateToTargetRotation", "SleepDiss", "ChangeSwim",
        "ChangeGym", "ChangeDougi", "ChangeKendou", "ChangeKyudou", "ChangeTaisougi", "ChangeSoccer", "ChangeBasket",
        "ChangeTennis", "ChangeBaseBall", "ChangeVolleyball", "ChangeKickBoxing", "ChangeSchoolWear1", "ChangeBallet",
        "ObjVisible", "ObjVisibleAll", "ObjUnVisible", "ObjUnVisibleAll", "DanceRotate", "ResetAbility", "UnVisibleMe",
        "PC01", "PC02", "PC03", "RotateN", "RotateE", "RotateS", "RotateW", "KabanOku", "KabanToru", "ColliderOff",
        "ItagakiRemoveKokugo", "ItagakiRemoveEigo", "ItagakiRemoveSugaku", "ItagakiRemoveAll", "BaskeDribble1",
        "BaskeDribble2", "BaskeDribble3", "BaseBall1", "BaseBall2", "BaseBall3", "Tennis1", "Tennis2", "Tennis3",
        "GetGotoSchool", "GetSchool", "GetLunch", "GetAfterSchool", "VisibleMe", "CheckAnkouClear", "AnkouReset",
        "AnkouCookSet", "CheckEatKateika", "SitNote", "SitSleep", "SitCheek", "SitActionRandom", "SitEatRandom",
        "StopGenericAnime", "Eat01", "Eat02", "Eat03", "Eat04", "Eat05", "Eat_stand", "Eat_standLoop", "Drink_stand",
        "Drink_standLoop", "SearchHorse", "ReadBook", "RideHorse", "SekkouzoPose", "ChangeRikujo", "GestureTalk1",
        "BronzePose1", "BronzePose2", "Dancing", "LookAtPlayer", "TalkArmUp", "TalkFrustrated", "SetTargetPlayer",
        "HoneoPose1", "Ducking", "CheckTrophy", "Talk2HandsHip", "TalkChangeAisatu", "Danberu",
        "ChangeAisatsu_AfterSchool", "RotateN_Instant", "RotateE_Instant", "RotateS_Instant", "RotateW_Instant",
        "TakoyakiMake");
KV_ENUM(game::CharacterAI::PatrolMode, "Point", "NavMesh", "Path", "PointRandom", "NavMeshRandom");
KV_ENUM(game::CharacterAI::Place, "None", "Kyositu1_1", "Kyositu1_2", "Kyositu2_1", "Kyositu2_2", "Kyositu3_1",
        "Kyositu3_2");
KV_ENUM(game::CharacterAI::tagID, "None", "Player", "Character1", "Character2", "Enemy", "Point");

KV_REGISTER_COMPONENT(CharacterAI);

void CharacterAI::Reflect(engine::Reflector<CharacterAI>& r) {
    r.field("isMoveMode", &CharacterAI::isMoveMode)
        .field("nextMoveMode", &CharacterAI::nextMoveMode)
        .field("isActionMode", &CharacterAI::isActionMode)
        .field("nextActionMode", &CharacterAI::nextActionMode)
        .field("isPurposeMode", &CharacterAI::isPurposeMode)
        .field("Agent_Target", &CharacterAI::Agent_Target)
        .field("DefendCharacter", &CharacterAI::DefendCharacter)
        .method("CheckMoodParticle", &CharacterAI::CheckMoodParticle);
}

engine::AnimationCurve CharacterAI::ArriveRampDownCurve() {
    return engine::AnimationCurve();
}

void CharacterAI::AttackerAdd(engine::GameObject* attacker) {
    for (size_t i = kAttackerCount - 1; i > 0; --i) m_Attacker[i] = m_Attacker[i - 1];
    m_Attacker[0] = attacker;
}

void CharacterAI::ChangeMoveMode(MoveMode mode) {
    isMoveMode = mode;
}
void CharacterAI::ResetAI() {}
void CharacterAI::DeepCopy(const CharacterAI&) {}
void CharacterAI::CharaView(bool) {}

}  // namespace game
