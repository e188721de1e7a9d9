// The marks over an NPC's head that show how it feels about the player (and the love that makes it
// follow), the confused state after a confusion drink, and small talk between classmates walking
// side by side or a student's monologue when alone.
#include <array>

#include "engine/anim/Animator.h"
#include "engine/anim/LookAtIK.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/character/CharacterStatus.h"
#include "game/character/rig/Abilities/Sit.h"
#include "game/character/rig/RigidbodyCharacterController.h"
#include "game/conversation/ChatEvent.h"
#include "game/conversation/SpeechLines.h"
#include "game/core/SystemManager.h"
#include "game/npc/CharacterAI.h"
#include "game/npc/LoveFaceHot.h"
#include "game/npc/StudentManager.h"
#include "game/world/ParticleManager.h"

namespace game {

namespace {

using Move = CharacterAI::MoveMode;

constexpr float kMarkSeconds = 10;
// SayLove splits the likes from here up into three tiers: 71 to 89, 90 to 99, and 100 or more.
constexpr int kLoveLike = 71;
constexpr int kMadLike = 100;
constexpr int kDearLike = 90;
constexpr float kLoveDistance = 10;
constexpr int kLoveUp = 70;
constexpr float kBabbleDistance = 30;
constexpr float kTalkDistance = 10;
constexpr float kTalkNear = 60;
constexpr float kFriendRadius = 1.2f;
constexpr float kFriendHeight = 1;
// Counted in calls of ZatudanStart, not in seconds: after an exchange the next five calls only
// count down, and the sixth may speak again.
constexpr int kTalkHoldBack = 5;
constexpr int kMonologueHoldBack = 2;
constexpr float kOpenerSeconds = 7;
constexpr float kAnswerSeconds = 8;
constexpr float kOpenerRaise = 0.3f;
constexpr int kExtraSilence = 4;
// Clock times are seconds since midnight: 8 * 3600 + 40 * 60 = 31200.
constexpr float kSchoolBegins = 31200;   // 08:40
constexpr float kAfternoonEnds = 54000;  // 15:00
constexpr float kLunchEnds = 45000;      // 12:30
constexpr int kHungryEnough = 10;
constexpr float kCleverEnough = 20;

constexpr std::array<const char*, 4> kBabble = {"くぇぽあぴぷしゅじこ▽！？", "×◎ぷげひこ！？",
                                                "ぷぇひっ？！ぷあうぇぴっぴ！！", "ふじこっ！？"};

// Hiding leaves the mark's slot filled, and MakeMark builds nothing for a filled slot.
void HideIfShown(engine::GameObject* mark) {
    if (mark && mark->activeSelf()) mark->SetActive(false);
}

// Returns the object that carries the LoveFaceHot, so that the caller can destroy the whole blush,
// or null when there is no head or no blush under it.
engine::GameObject* BlushUnder(const CharacterStatus& status) {
    const engine::Transform* head = status.Headtrm.get();
    if (!head) return nullptr;
    LoveFaceHot* blush = head->gameObject().GetComponentInChildren<LoveFaceHot>();
    return blush ? &blush->gameObject() : nullptr;
}

// The small-talk exchanges a boy never opens: he says the one before (28 for 30).
int BoyExchange(int index) {
    switch (index) {
        case 30:
            // One less would be 29, which is itself an exchange he never opens, so this case steps
            // back two.
            return 28;
        case 4:
        case 29:
        case 33:
        case 46:
            return index - 1;
        default:
            return index;
    }
}

}  // namespace

// Sex 0 is a boy; any other value keeps the draw. For a boy the draws 28, 29 and 30 all end at 28,
// so that exchange comes up more often.
int CharacterAI::ZatudanExchangeFor(int drawn, int sex) {
    return sex == 0 ? BoyExchange(drawn) : drawn;
}

// Rejects monologues that do not suit the speaker or the hour; an index without a rule fits at any
// time. At 30000 (08:20) indexes 0, 1 and 2 are refused while 7 is still allowed.
bool CharacterAI::HitorigotoFits(int index, const CharacterStatus& status, float clock) {
    if (index == 3 && status.Hungry < kHungryEnough) return false;
    if (index == 2 && (status.Intelligence < kCleverEnough || clock < kSchoolBegins)) return false;
    if ((index == 0 || index == 1) && clock < kSchoolBegins) return false;
    // Together with the line above, index 1 fits from 31200 to 54000, both ends included.
    if (index == 1 && clock > kAfternoonEnds) return false;
    if (index == 7 && clock > kLunchEnds) return false;
    return true;
}

// ---- Mood marks ----

engine::GameObject* CharacterAI::MakeMark(engine::Ref<engine::GameObject>& slot, engine::GameObject* original) {
    // Each slot gets one mark: a filled slot ends the call, so repeated mood checks neither stack
    // copies nor start another hide timer.
    if (slot || !original) return nullptr;
    engine::Animator* animator = m_Animator.get();
    engine::Transform* head = animator ? animator->GetBoneTransform(HeadBone) : nullptr;
    // Without an animator or a head bone the mark hangs on the NPC's own object instead.
    engine::GameObject* mark = engine::Instantiate(*original, head ? &head->gameObject() : &gameObject());
    mark->transform().setLocalPosition(engine::Vec3(0, 0, 0));
    mark->SetActive(true);
    slot = engine::Ref<engine::GameObject>(mark);
    Invoke(&CharacterAI::HideParticle, kMarkSeconds);
    return mark;
}

// The move mode is tested before the feelings: a chasing or attacking NPC may keep only its anger
// mark, and a fleeing one keeps none. Only in other modes does the like for the player decide.
// MoodChecks counts the calls that return early too.
void CharacterAI::CheckMoodParticle() {
    ++MoodChecks;
    if (isMoveMode == Move::Chase || isMoveMode == Move::Attack) {
        HideIfShown(m_ParticleFun.get());
        HideIfShown(m_ParticleHeart.get());
        return;
    }
    if (isMoveMode == Move::Runaway) {
        HideIfShown(m_ParticleAnger.get());
        HideIfShown(m_ParticleFun.get());
        HideIfShown(m_ParticleHeart.get());
        return;
    }
    CharacterStatus* status = m_CharacterStatus.get();
    SystemManager* world = SystemManager::Instance();
    const CharacterStatus* player = world ? world->m_CharacterStatus.get() : nullptr;
    if (!status || !player) return;
    ParticleManager* particles = ParticleManager::Instance();
    const int like = SpeechLines::Like(*status, player->ID);
    if (like < kLoveLike) {
        // Runs before the particle manager is tested, so a blush disappears once the like falls
        // below 71 even when no marks can be made.
        if (engine::GameObject* blush = BlushUnder(*status)) engine::Destroy(blush);
        if (!particles) return;
        // The two conditions exclude each other. A like of 30 with mood 0 meets neither and makes
        // no mark, while a negative like brings anger whatever the mood.
        if (like >= 0 && status->isMood > 0) MakeMark(m_ParticleFun, particles->Fun.get());
        if (like < 0 || status->isMood < 0) MakeMark(m_ParticleAnger, particles->Anger.get());
        return;
    }
    // A filled heart slot means love was already declared, so the line, the smile and the follow
    // order are not repeated at each check.
    if (m_ParticleHeart) return;
    if (particles) {
        MakeMark(m_ParticleHeart, particles->Heart.get());
        if (!BlushUnder(*status)) particles->MakeParticle(&gameObject(), ParticleManager::Ptype::Blush, true);
    }
    // SayLove reads isMoveMode to tell whether the NPC already follows, so it has to come before
    // DefendStart below.
    SayLove(like);
    status->SetShapeMouthSmile(0);
    if (world->m_Character) DefendStart(world->m_Character.get());
}

// Following silences the two upper tiers but not the lowest: an NPC with a like of 80 speaks even
// while it follows.
void CharacterAI::SayLove(int like) {
    ChatEvent* chat = m_chatEvent.get();
    const CharacterStatus* status = m_CharacterStatus.get();
    const bool following = isMoveMode == Move::Defend;
    const bool girl = status && status->Sex != 0;
    if (like >= kMadLike) {
        if (!following && chat) {
            chat->str_Aisatu = SpeechLines::Chat(girl ? "あなたが好きでたまらない" : "お前のすべてが欲しい");
            // The line set above stands unless the draw replaces it. Draw 0 replaces it for both
            // sexes, draw 1 only for a girl, so a boy keeps his own line on draws 1 and 2.
            const int draw = engine::Random::Range(0, 2);
            if (draw == 0) chat->str_Aisatu = SpeechLines::Chat("好きすぎて狂いそう");
            if (draw == 1 && girl) chat->str_Aisatu = SpeechLines::Chat("私は あなたのものです");
            chat->Chat(chat->str_Aisatu, kLoveDistance);
        }
        PlayerRig::RigidbodyCharacterController* controller = m_RigidbodyCC.get();
        // m_Sit is held as a general ability, and the cast gives null if it is not a Sit; the
        // standing reaction is then used. This animation plays even when the NPC already follows
        // and says nothing.
        const auto* sit = dynamic_cast<const PlayerRig::Abilities::Sit*>(m_Sit.get());
        if (controller && sit && sit->Kitten) {
            controller->TryStartGenericAnime("Caress_idle", "", false, false, true);
        } else if (controller) {
            controller->TryStartGenericAnime("", "talk_surprise02", false, false, false);
        }
        return;
    }
    if (!chat) return;
    if (like >= kDearLike) {
        if (following) return;
        chat->str_Aisatu = SpeechLines::Chat("大好き♪");
    } else {
        chat->str_Aisatu = SpeechLines::Chat("好き。");
    }
    chat->Chat(chat->str_Aisatu, kLoveDistance);
}

// One callback serves all three marks, whichever MakeMark call started the timer.
void CharacterAI::HideParticle() {
    HideIfShown(m_ParticleAnger.get());
    HideIfShown(m_ParticleFun.get());
    HideIfShown(m_ParticleHeart.get());
}

void CharacterAI::LoveUpInstantInvoke() {
    CharacterStatus* status = m_CharacterStatus.get();
    const SystemManager* world = SystemManager::Instance();
    const CharacterStatus* player = world ? world->m_CharacterStatus.get() : nullptr;
    // The like has to change before CheckMoodParticle reads it, so that a heart can appear at
    // once. If either record is absent the addition is skipped but the check still runs.
    if (status && player) status->AddLike(player->ID, kLoveUp);
    CheckMoodParticle();
}

// ---- Confusion ----

void CharacterAI::ConfusionStartInvoke(bool isAION) {
    isConfuse = true;
    if (PlayerRig::RigidbodyCharacterController* controller = m_RigidbodyCC.get()) {
        if (engine::Random::Range(0, 1) == 1) {
            controller->TryStartGenericAnime("walk_poison", "walk_poison", false, true, false);
        } else {
            controller->TryStartGenericAnime("", "HakutyouAttack_loop", false, true, false);
        }
    }
    // Range includes its upper bound, so the last index is size() - 1; taking it from the array
    // keeps the draw right if lines are added.
    const int line = engine::Random::Range(0, static_cast<int>(kBabble.size()) - 1);
    if (ChatEvent* chat = m_chatEvent.get())
        chat->Chat(SpeechLines::Chat(kBabble[static_cast<size_t>(line)]), kBabbleDistance);
    // The fight is dropped only when the caller asks for it and the NPC is an attacker; otherwise
    // its move mode stays as it was.
    if (isAION && isAttacker()) {
        ChangeMoveMode(Move::Idle);
        AttackerReset();
    }
}

// The argument's type picks the overload: a bool starts the confusion now, a float schedules
// ConfusionStartInvokeFalse after that delay. An int would be ambiguous, so pass 5.0f rather than
// 5.
void CharacterAI::ConfusionStartInvoke(float fl) {
    Invoke(&CharacterAI::ConfusionStartInvokeFalse, fl);
}

// ---- Small talk ----

void CharacterAI::ZatudanStart() {
    if (!Patrol) return;
    // A call that counts down does nothing else, so the searches below are spared until the
    // counter is used up.
    if (ZatudanCnt > 0) {
        --ZatudanCnt;
        return;
    }
    const CharacterStatus* status = m_CharacterStatus.get();
    const SystemManager* world = SystemManager::Instance();
    // A negative classroom rules out all talk. Classroom 0 passes here, but SearchFriendMob
    // accepts no partner from it, which leaves the monologue.
    if (!status || !world || StudentManager::GetClassroomFromID(status->ID) < 0) return;
    const engine::Vec3 at = transform().position();
    if (world->GetDistancePlayer(at.x, at.y, at.z) > kTalkNear) return;
    ChatEvent* chat = m_chatEvent.get();
    if (engine::GameObject* partner = SearchFriendMob(&transform(), kFriendRadius, "Player")) {
        // Only the opener is held back; the partner's own counter is not touched.
        ZatudanCnt += kTalkHoldBack;
        CharacterAI* other = partner->GetComponent<CharacterAI>();
        const CharacterStatus* otherStatus = partner->GetComponent<CharacterStatus>();
        if (engine::LookAtIK* solver = m_LookAtSolver.get()) {
            // Each of the two looks at the other's head. A partner without a status record gives a
            // null target.
            solver->SetTarget(otherStatus ? otherStatus->Headtrm.get() : nullptr);
            solver->setEnabled(true);
        }
        if (engine::LookAtIK* solver = other ? other->m_LookAtSolver.get() : nullptr) {
            solver->SetTarget(status->Headtrm.get());
            solver->setEnabled(true);
        }
        // Drawn once for both speakers, so that parts 0 and 1 come from the same exchange. The
        // boy's correction must precede both lookups, or the answer would not match the opener.
        int index = engine::Random::Range(0, ChatEvent::GetChatZatudanMax() - 1);
        index = ZatudanExchangeFor(index, status->Sex);
        if (chat) chat->Chat(ChatEvent::GetChatZatudan(index, 0), kTalkDistance, kOpenerSeconds, kOpenerRaise);
        if (ChatEvent* answer = partner->GetComponent<ChatEvent>())
            answer->Chat(ChatEvent::GetChatZatudan(index, 1), kTalkDistance, kAnswerSeconds);
        return;
    }
    // Added before the draw, so a silent or unsuitable result also costs two calls.
    ZatudanCnt += kMonologueHoldBack;
    const int count = ChatEvent::GetChatHitorigotoMax();
    // The draw runs past the last monologue to leave room for silence: with 10 monologues it gives
    // 0 to 14, and 10 to 14 say nothing.
    const int index = engine::Random::Range(0, count + kExtraSilence);
    if (index >= count || !HitorigotoFits(index, *status, world->GameTime)) return;
    if (chat) chat->Chat(ChatEvent::GetChatHitorigoto(index), kTalkDistance);
}

// Returns the first collider's owner that passes every test, not the nearest one, and null when
// nobody does.
engine::GameObject* CharacterAI::SearchFriendMob(engine::Transform* trm, float radius, const std::string& LayerName) {
    const CharacterStatus* status = m_CharacterStatus.get();
    if (!trm || !status) return nullptr;
    const int myClass = StudentManager::GetClassroomFromID(status->ID);
    // The search centre is raised by 1 from the given position. The hits are read from the member
    // Colbuffer, so do not start another CollectAround before the loop is done.
    const int found = CollectAround(trm->position() + engine::Vec3(0, kFriendHeight, 0), radius, LayerName);
    for (int i = 0; i < found; ++i) {
        const engine::Collider* col = Colbuffer[static_cast<size_t>(i)].get();
        if (!col) continue;
        engine::GameObject& other = col->gameObject();
        // The layer of this name also holds NPCs; the tag is what singles out the player.
        if (other.CompareTag("Player")) continue;
        const CharacterStatus* record = other.GetComponent<CharacterStatus>();
        if (!record) continue;
        const int theirClass = StudentManager::GetClassroomFromID(record->ID);
        // Classroom 0 or below never matches, even when both share it. Only the searcher's like
        // counts, and 0 is enough.
        if (theirClass <= 0 || theirClass != myClass || SpeechLines::Like(*status, record->ID) < 0) continue;
        const CharacterAI* ai = other.GetComponent<CharacterAI>();
        // A classmate who is not on patrol is passed over and the search goes on.
        if (ai && ai->Patrol) return &other;
    }
    return nullptr;
}

}  // namespace game
