/*
 * Carries out what the player picked in a choice list. While enabled, Update polls the world
 * manager's ChoiceSentakusi, sends a pick to the handler for the current context in sentaku, and
 * then calls Finish, which clears the context and switches the component off. Picks count from 1
 * in the handlers, and a negative value means no answer yet. EventChara and EventObj hold whom or
 * what the list is about and are valid only until Finish, so work that outlives the pick must keep
 * its own references or need none.
 */
#include "game/conversation/SentakuManager.h"

#include <array>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/character/CharacterStatus.h"
#include "game/character/rig/CharacterRespawner.h"
#include "game/character/rig/Health.h"
#include "game/conversation/ChatEvent.h"
#include "game/conversation/SpeechLines.h"
#include "game/conversation/TalkManager.h"
#include "game/conversation/TalkPose.h"
#include "game/core/SoundManager.h"
#include "game/core/SystemManager.h"
#include "game/npc/CharacterAI.h"
#include "game/ui/AdManager.h"
#include "game/world/ScrubManager.h"
#include "game/world/TrophyManager.h"
#include "game/world/YuenchiSwitchSpeedTrigger.h"

namespace game {

KV_ENUM(game::SentakuManager::Sentaku, "None", "CarPartTimeJob", "Talk1", "SpeedUpDown", "NekogamiFukkatu",
        "BijuuMikeScrubCollect");

KV_REGISTER_COMPONENT(SentakuManager);

namespace {

using Personality = CharacterStatus::Personality;

// These keys are compared, after translation, with the row the player picked in the talk menu. A
// row whose text matches none of the tables or single keys gets no answer.
constexpr std::array<std::string_view, 5> kCompliments = {"綺麗だね。", "頭いいよね。", "センスいいね。",
                                                          "今日の髪型良いね。", "思いやりがあるよね。"};
constexpr std::string_view kMoneyRequest = "お金ちょうだい。";
constexpr std::array<std::string_view, 4> kInsults = {"お前バカだろ。", "ブサイクだね。", "デブだね。",
                                                      "気持ち悪いよ。"};
constexpr std::string_view kGoAway = "あっち行けよ。";
constexpr std::string_view kConfess = "付き合わない？";
// InsultAnswer compares the drawn line with one of these literals to choose a gesture, so that
// text must be changed in both places.
constexpr std::array<std::string_view, 6> kInsultAnswers = {"はいはい、そうですね。", "お前が言うな。",
                                                            "お前は能無しだろ？",     "意地悪だな！",
                                                            "訴えてやる！",           "お前サイアクだな。"};
constexpr std::array<std::string_view, 3> kScornAnswers = {"は？バカにしてんの？", "当たり前。", "だから？"};

template <size_t N>
bool MatchesAny(const std::string& row, const std::array<std::string_view, N>& keys) {
    // Both sides are display text: the row comes from the menu as shown, so the key is translated
    // before comparing.
    for (std::string_view key : keys)
        if (row == SpeechLines::Chat(key)) return true;
    return false;
}

template <size_t N>
std::string_view Draw(const std::array<std::string_view, N>& lines) {
    return lines[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(N) - 1))];
}

// The answer to a compliment by the partner's personality and mood; false when it is scorned.
std::string_view ComplimentAnswer(CharacterStatus& partner) {
    const Personality p = partner.isPersonality;
    // Talk1Answer makes the same test to decide that a scorned compliment earns no liking, so the
    // two conditions must stay equal. The reset removes the smile that Talk1Answer put on before
    // calling.
    if (p == Personality::Kougeki || partner.isMood < 0) {
        SpeechLines::Face(&partner, "SetShapeReset");
        SpeechLines::Face(&partner, "SetShapeAnger", 0);
        return Draw(kScornAnswers);
    }
    if (p == Personality::Futu) return engine::Random::Range(0, 1) == 0 ? "冗談はほどほどにね。" : "ありがとう！";
    SpeechLines::Face(&partner, "SetShapeSmile", 30);
    // Only Akarui and Kappatu go on to the random replies; the other personalities left at this
    // point give the shy thanks.
    if (p != Personality::Akarui && p != Personality::Kappatu) return "ありがとう・・・";
    switch (engine::Random::Range(0, 2)) {
        case 0:
            return "冗談はほどほどにね。";
        case 1:
            return "ありがとう！";
        default:
            break;
    }
    if (partner.Sex == 0) return "おう！ありがとな。";
    if (partner.Sex == 1) return "ありがとう。優しいね。";
    // With any other sex the answer is empty: Talk1Answer then shows no line but still raises the
    // liking.
    return {};
}

// What a partner gives for the asking: about its mood plus its liking, never more than it holds.
int GivenAmount(const CharacterStatus& partner, int like) {
    const int held = partner.Money > 0 ? partner.Money : 100;
    int sum = partner.isMood + like;
    if (sum == 0) sum = 1;
    int parts = held / sum;
    if (parts == 0) parts = 1;
    return held / parts;
}

void PlayUpper(CharacterStatus& who, const char* state) {
    TalkPose::Play(who.gameObject(), "", state);
}

// Refuses on bad mood, on the Kougeki personality or on liking below 10, and otherwise either puts
// the player off or pays. The delta it sets is applied by Talk1Answer to the partner's liking:
// asking costs one point whether it is refused or paid.
std::string_view MoneyRequest(CharacterStatus& partner, CharacterStatus& player, int like, int& delta) {
    if (partner.isMood < 0 || partner.isPersonality == Personality::Kougeki || like < 10) {
        delta = -1;
        const bool crazy = engine::Random::Range(0, 1) == 0;
        if (crazy) PlayUpper(partner, "talk_kurukuru");
        SpeechLines::Face(&partner, "SetShapeReset");
        return crazy ? "頭おかしい？" : "は？";
    }
    // Lower liking was refused above, so this catches a liking of exactly 10 with mood 0 to 10.
    // Mood 5 gives this line and leaves the liking alone; mood 11 goes on to the gift.
    if (partner.isMood <= 10 && like <= 10) return "When we are close...";
    delta = -1;
    engine::GameObject& giver = partner.gameObject();
    PlayUpper(partner, "Give01");
    partner.GiveChara = &player.gameObject();
    TalkPose::TurnToward(player.gameObject(), giver);
    // The partner turns only when it has a Sit ability that is not active, so a seated one keeps
    // its direction.
    if (TalkPose::FindAbility(giver, "Sit") && !TalkPose::AbilityActive(giver, "Sit"))
        TalkPose::TurnToward(giver, player.gameObject());
    if (CharacterAI* ai = giver.GetComponent<CharacterAI>()) ai->StopTalkWait = 3;
    // The partner's own money stays as it is: the amount only follows it.
    if (SystemManager* world = SystemManager::Instance())
        world->MoneyAddPay(GivenAmount(partner, like), true, &player.gameObject());
    // Lowered only from 1 upward, so giving does not push the mood below 0, where the next request
    // would be refused.
    if (partner.isMood >= 1) partner.AddMood(-1);
    return partner.Sex != 0 ? "はい、どうぞ。" : "ほらよ。";
}

std::string_view InsultAnswer(CharacterStatus& partner) {
    const std::string_view line = Draw(kInsultAnswers);
    if (line == "お前は能無しだろ？") PlayUpper(partner, "talk_kurukuru");
    return line;
}

// Liking above 40 accepts, below 0 refuses with an angry face, and 0 to 40 draws one of two polite
// refusals. Talk1Answer leaves its delta at 0 for this row, so no liking changes either way.
std::string_view ConfessionAnswer(CharacterStatus& partner, int like) {
    if (like > 40) return "いいよ。";
    if (like < 0) {
        SpeechLines::Face(&partner, "SetShapeAnger", 0);
        PlayUpper(partner, "talk_deney");
        return "無理だろ。";
    }
    if (engine::Random::Range(0, 1) == 0) {
        PlayUpper(partner, "talk_surprise02");
        return "ごめん、他に好きな人がいるんだ。";
    }
    PlayUpper(partner, "talk_surprise");
    return "ごめん、価値観違うよね。";
}

}  // namespace

void SentakuManager::Reflect(engine::Reflector<SentakuManager>& r) {
    using S = SentakuManager;
    r.field("sentaku", &S::sentaku)
        .field("EventChara", &S::EventChara)
        .field("EventObj", &S::EventObj)
        .method("SentakuClose", &S::SentakuClose)
        .method("RespawnAllInvoke", &S::RespawnAllInvoke)
        .method("EventNoticeBijuuInvoke", &S::EventNoticeBijuuInvoke)
        .order(100);  // after the world manager has closed the answered list in the same frame
}

void SentakuManager::Awake() {
    instance = engine::Ref<SentakuManager>(this);
}

void SentakuManager::OnDestroy() {
    // A list still waiting when the scene goes is abandoned: time runs again, nobody acts on it.
    if (SystemManager* world = SystemManager::Instance()) world->CancelSentakusi();
    // Cleared only while it still points here, so a newer manager stays registered.
    if (instance.get() == this) instance = nullptr;
}

void SentakuManager::ShowSentaku(Sentaku context, const std::string& title, const std::vector<std::string>& rows,
                                 engine::GameObject* chara) {
    SystemManager* world = SystemManager::Instance();
    if (!world) {
        engine::LogError("SentakuManager: no world manager to open the list");
        return;
    }
    // The context and the speaker travel through the world manager; this method does not write
    // sentaku or EventChara itself. Enabling comes last because Finish switches the component off
    // after each answer, and Update is what picks up the next one.
    world->ShowSentakusi(title, rows, chara, nullptr, context);
    setEnabled(true);
}

void SentakuManager::SentakuClose() {
    engine::LogInfo("SentakuClose() ");
    if (SystemManager* world = SystemManager::Instance()) world->SousaCanvasActive(true);
}

void SentakuManager::Update() {
    SystemManager* world = SystemManager::Instance();
    if (!world || world->ChoiceSentakusi < 0) return;
    const int n = world->ChoiceSentakusi;
    CharacterStatus* player = world->m_CharacterStatus.get();
    switch (sentaku) {
        case Sentaku::BijuuMikeScrubCollect:
            ScrubQuestAnswer(n);
            break;
        case Sentaku::SpeedUpDown:
            SpeedAnswer(n);
            break;
        case Sentaku::NekogamiFukkatu:
            // A refusal for lack of money returns before Finish, so the context and the speaker
            // stay in place for another pick. Without a player the list is simply closed.
            if (player && !RevivalAnswer(n, *player)) return;
            break;
        case Sentaku::Talk1:
            // Talk1Answer uses n - 1 as an index, so a pick of 0 must not reach it.
            if (n > 0) Talk1Answer(n);
            break;
        case Sentaku::CarPartTimeJob:
            if (player) PartTimeJobAnswer(n, *player);
            break;
        case Sentaku::None:
            break;
    }
    // Must follow the handlers, since it clears the EventChara and EventObj they read.
    Finish();
}

void SentakuManager::Say(std::string_view key) const {
    engine::GameObject* chara = EventChara.get();
    ChatEvent* speech = chara ? chara->GetComponent<ChatEvent>() : nullptr;
    if (speech) speech->Chat(SpeechLines::Chat(key), kAnswerDistance);
}

// Accepting makes the waiting line the cat's greeting and sets the running flag, which stops
// ChatLongSetting::Chat from repeating the offer and lets it look for the finished collection
// instead. Any pick other than 1 changes nothing.
void SentakuManager::ScrubQuestAnswer(int n) {
    if (n != 1) return;
    const std::string waiting = SpeechLines::Chat("Talk to me when you got them all.");
    engine::GameObject* cat = EventChara.get();
    if (ChatEvent* speech = cat ? cat->GetComponent<ChatEvent>() : nullptr) {
        speech->str_Aisatu = waiting;
        speech->Chat(waiting, kAnswerDistance);
    }
    TrophyManager::ScrubCollectRunning = true;
    if (ScrubManager* scrub = ScrubManager::Instance()) scrub->StartMakeScrub();
    // Delayed so that the notice comes after Finish, which runs in this same update and brings the
    // control canvas back.
    Invoke(&SentakuManager::EventNoticeBijuuInvoke, 0.05f);
}

void SentakuManager::EventNoticeBijuuInvoke() {
    if (SystemManager* world = SystemManager::Instance()) world->ShowEventNotice(SpeechLines::Key("ScrubCollect"));
}

void SentakuManager::SpeedAnswer(int n) const {
    engine::GameObject* obj = EventObj.get();
    YuenchiSwitchSpeedTrigger* ride = obj ? obj->GetComponent<YuenchiSwitchSpeedTrigger>() : nullptr;
    if (!ride) return;
    if (n == 1) ride->SpeedUp();
    if (n == 2) ride->SpeedDown();
}

// Returns false only when the player cannot pay, which tells Update to keep the question open.
// Having exactly the price is enough.
bool SentakuManager::RevivalAnswer(int n, CharacterStatus& player) {
    SystemManager* world = SystemManager::Instance();
    if (n == 2) Say("そうか、残念。");
    if (n != 1) return true;
    if (player.Money < kRevivalPrice) {
        SpeechLines::RefuseForMoney();
        return false;
    }
    Say("おう！");
    world->HideSentakusi();
    world->MoneyAddPay(-kRevivalPrice, true, &player.gameObject());
    TalkPose::StopAbility(player.gameObject(), "Carry");
    // Carry is stopped half a second before the bodies are moved back to their start. The delayed
    // call takes its list from the world manager, so it does not matter that Finish has cleared
    // EventChara by then.
    Invoke(&SentakuManager::RespawnAllInvoke, 0.5f);
    return true;
}

void SentakuManager::RespawnAllInvoke() {
    SystemManager* world = SystemManager::Instance();
    if (!world) return;
    for (const auto& ref : world->ChangeCharacter) {
        engine::GameObject* body = ref.get();
        const auto* health = body ? body->GetComponent<PlayerRig::Health>() : nullptr;
        // Living characters are left where they are, and so is a body without Health, since its
        // state cannot be told.
        if (!health || health->m_CurrentHealth > 0) continue;
        if (auto* respawner = body->GetComponent<PlayerRig::CharacterRespawner>()) respawner->SpawnStartPosition();
    }
}

void SentakuManager::PartTimeJobAnswer(int n, CharacterStatus& player) {
    if (n == 2) Say("そうか、残念。");
    AdManager* ads = AdManager::Instance();
    if (n != 1 || !ads) return;
    // The host may report the video long after this list has closed: the clerk and the player are
    // kept from the pick, and the choice panel is only hidden when no later list waits on it.
    engine::Ref<engine::GameObject> clerk = EventChara;
    // The callback captures these two references and not this manager, whose EventChara Finish
    // clears as soon as PartTimeJobAnswer returns. It also fetches the world manager anew and
    // gives up when there is none.
    engine::Ref<CharacterStatus> earner(&player);
    ads->PlayRewardVideo([clerk, earner] {
        SystemManager* world = SystemManager::Instance();
        if (!world) return;
        engine::GameObject* speaker = clerk.get();
        if (ChatEvent* speech = speaker ? speaker->GetComponent<ChatEvent>() : nullptr)
            speech->Chat(SpeechLines::Chat("おう！"), kAnswerDistance);
        if (!world->isWaitingSentaku) world->HideSentakusi();
        CharacterStatus* paid = earner.get();
        // The pay is still made when the earner is gone, then with no character to attach it to.
        world->MoneyAddPay(kPartTimePay, true, paid ? &paid->gameObject() : nullptr);
    });
}

void SentakuManager::Finish() {
    SentakuClose();
    setEnabled(false);
    sentaku = Sentaku::None;
    EventChara = nullptr;
    EventObj = nullptr;
}

// Finds out which talk menu row was picked, has the partner answer it, and applies the change of
// liking. The partner, the player and the menu must exist and n must lie within TalkList;
// otherwise it returns without a word and Update still closes the list.
void SentakuManager::Talk1Answer(int n) {
    SystemManager* world = SystemManager::Instance();
    engine::GameObject* partnerObj = EventChara.get();
    CharacterStatus* player = world ? world->m_CharacterStatus.get() : nullptr;
    CharacterStatus* partner = partnerObj ? partnerObj->GetComponent<CharacterStatus>() : nullptr;
    engine::GameObject* panel = world ? world->m_CanvasTalk.get() : nullptr;
    const TalkManager* menu = panel ? panel->GetComponent<TalkManager>() : nullptr;
    if (!player || !partner || !menu || static_cast<size_t>(n) > menu->TalkList.size()) return;
    ChatEvent* speech = partnerObj->GetComponent<ChatEvent>();
    if (TalkPose::FindAbility(*partnerObj, "Sit") && !TalkPose::AbilityActive(*partnerObj, "Sit"))
        TalkPose::TurnToward(*partnerObj, player->gameObject());
    if (speech) speech->LookAtPlayer(true);
    // Read before the answer, so the reply depends on the liking as it stood when the player
    // spoke.
    const int like = SpeechLines::Like(*partner, player->ID);
    const std::string& row = menu->TalkList[static_cast<size_t>(n - 1)];
    std::string_view answer;
    int delta = 0;
    if (MatchesAny(row, kCompliments)) {
        SpeechLines::Face(partner, "SetShapeSmile", 30);
        // Taken before ComplimentAnswer runs, with the same test it uses to choose scorn.
        const bool scorned = partner->isPersonality == Personality::Kougeki || partner->isMood < 0;
        answer = ComplimentAnswer(*partner);
        delta = scorned ? 0 : 2;
    } else if (row == SpeechLines::Chat(kMoneyRequest)) {
        answer = MoneyRequest(*partner, *player, like, delta);
    } else if (MatchesAny(row, kInsults) || row == SpeechLines::Chat(kGoAway)) {
        SpeechLines::Face(partner, "SetShapeReset");
        SpeechLines::Face(partner, "SetShapeAnger", 0);
        answer = row == SpeechLines::Chat(kGoAway) ? "お前があっち行け！" : InsultAnswer(*partner);
        delta = -3;
    } else if (row == SpeechLines::Chat(kConfess)) {
        answer = ConfessionAnswer(*partner, like);
    }
    if (speech && !answer.empty()) speech->Chat(SpeechLines::Chat(answer), kAnswerDistance);
    if (delta == 0) return;
    if (delta > 0) {
        // Intelligence adds one point per full ten, to gains only: 35 turns the 2 of a compliment
        // into 5.
        if (player->Intelligence > 0) delta += static_cast<int>(player->Intelligence / 10);
        player->AddLike(partner->ID, delta);
    }
    // A gain goes both ways, but a loss reaches only the partner: an insult takes 3 from its
    // liking for the player and leaves the player's own liking as it was.
    partner->AddLike(player->ID, delta);
}

}  // namespace game
