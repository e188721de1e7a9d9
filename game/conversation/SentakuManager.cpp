#include "game/conversation/SentakuManager.h"

#include <array>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/character/CharacterStatus.h"
#include "game/conversation/ChatEvent.h"
#include "game/conversation/SpeechLines.h"
#include "game/conversation/TalkManager.h"
#include "game/core/SystemManager.h"

namespace game {

KV_ENUM(game::SentakuManager::Sentaku, "None", "CarPartTimeJob", "Talk1", "SpeedUpDown", "NekogamiFukkatu",
        "BijuuMikeScrubCollect");

KV_REGISTER_COMPONENT(SentakuManager);

namespace {

using Personality = CharacterStatus::Personality;

constexpr std::array<std::string_view, 5> kCompliments = {"綺麗だね。", "頭いいよね。", "センスいいね。",
                                                          "今日の髪型良いね。", "思いやりがあるよね。"};
constexpr std::string_view kMoneyRequest = "お金ちょうだい。";
constexpr std::array<std::string_view, 4> kInsults = {"お前バカだろ。", "ブサイクだね。", "デブだね。",
                                                      "気持ち悪いよ。"};
constexpr std::string_view kGoAway = "あっち行けよ。";
constexpr std::string_view kConfess = "付き合わない？";
constexpr std::array<std::string_view, 6> kInsultAnswers = {"はいはい、そうですね。", "お前が言うな。",
                                                            "お前は能無しだろ？",     "意地悪だな！",
                                                            "訴えてやる！",           "お前サイアクだな。"};
constexpr std::array<std::string_view, 3> kScornAnswers = {"は？バカにしてんの？", "当たり前。", "だから？"};

template <size_t N>
bool MatchesAny(const std::string& row, const std::array<std::string_view, N>& keys) {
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
    if (p == Personality::Kougeki || partner.isMood < 0) {
        SpeechLines::Face(&partner, "SetShapeReset");
        SpeechLines::Face(&partner, "SetShapeAnger", 0);
        return Draw(kScornAnswers);
    }
    if (p == Personality::Futu) return engine::Random::Range(0, 1) == 0 ? "冗談はほどほどにね。" : "ありがとう！";
    SpeechLines::Face(&partner, "SetShapeSmile", 30);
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

std::string_view MoneyRequest(CharacterStatus& partner, CharacterStatus& player, int like, int& delta) {
    if (partner.isMood < 0 || partner.isPersonality == Personality::Kougeki || like < 10) {
        SpeechLines::Face(&partner, "SetShapeReset");
        delta = -1;
        return engine::Random::Range(0, 1) == 0 ? "頭おかしい？" : "は？";
    }
    if (partner.isMood <= 10 && like <= 10) return "When we are close...";
    delta = -1;
    partner.GiveChara = &player.gameObject();
    if (SystemManager* world = SystemManager::Instance())
        world->MoneyAddPay(GivenAmount(partner, like), true, &player.gameObject());
    if (partner.isMood >= 1) partner.AddMood(-1);
    return partner.Sex != 0 ? "はい、どうぞ。" : "ほらよ。";
}

}  // namespace

void SentakuManager::Reflect(engine::Reflector<SentakuManager>& r) {
    using S = SentakuManager;
    r.field("sentaku", &S::sentaku)
        .field("EventChara", &S::EventChara)
        .field("EventObj", &S::EventObj)
        .method("SentakuClose", &S::SentakuClose)
        .order(100);  // after the world manager has closed the answered list in the same frame
}

void SentakuManager::Awake() {
    instance = engine::Ref<SentakuManager>(this);
}

void SentakuManager::OnDestroy() {
    // A list still waiting when the scene goes is abandoned: time runs again, nobody acts on it.
    if (SystemManager* world = SystemManager::Instance()) world->CancelSentakusi();
    if (instance.get() == this) instance = nullptr;
}

void SentakuManager::ShowSentaku(Sentaku context, const std::string& title, const std::vector<std::string>& rows,
                                 engine::GameObject* chara) {
    SystemManager* world = SystemManager::Instance();
    if (!world) {
        engine::LogError("SentakuManager: no world manager to open the list");
        return;
    }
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
    if (sentaku == Sentaku::Talk1 && n > 0) Talk1Answer(n);
    Finish();
}

void SentakuManager::Finish() {
    SentakuClose();
    setEnabled(false);
    sentaku = Sentaku::None;
    EventChara = nullptr;
    EventObj = nullptr;
}

void SentakuManager::Talk1Answer(int n) {
    SystemManager* world = SystemManager::Instance();
    engine::GameObject* partnerObj = EventChara.get();
    CharacterStatus* player = world ? world->m_CharacterStatus.get() : nullptr;
    CharacterStatus* partner = partnerObj ? partnerObj->GetComponent<CharacterStatus>() : nullptr;
    engine::GameObject* panel = world ? world->m_CanvasTalk.get() : nullptr;
    const TalkManager* menu = panel ? panel->GetComponent<TalkManager>() : nullptr;
    if (!player || !partner || !menu || static_cast<size_t>(n) > menu->TalkList.size()) return;
    ChatEvent* speech = partnerObj->GetComponent<ChatEvent>();
    if (speech) speech->LookAtPlayer(true);
    const int like = SpeechLines::Like(*partner, player->ID);
    const std::string& row = menu->TalkList[static_cast<size_t>(n - 1)];
    std::string_view answer;
    int delta = 0;
    if (MatchesAny(row, kCompliments)) {
        SpeechLines::Face(partner, "SetShapeSmile", 30);
        const bool scorned = partner->isPersonality == Personality::Kougeki || partner->isMood < 0;
        answer = ComplimentAnswer(*partner);
        delta = scorned ? 0 : 2;
    } else if (row == SpeechLines::Chat(kMoneyRequest)) {
        answer = MoneyRequest(*partner, *player, like, delta);
    } else if (MatchesAny(row, kInsults) || row == SpeechLines::Chat(kGoAway)) {
        SpeechLines::Face(partner, "SetShapeReset");
        SpeechLines::Face(partner, "SetShapeAnger", 0);
        answer = row == SpeechLines::Chat(kGoAway) ? "お前があっち行け！" : Draw(kInsultAnswers);
        delta = -3;
    } else if (row == SpeechLines::Chat(kConfess)) {
        if (like > 40) {
            answer = "いいよ。";
        } else if (like < 0) {
            SpeechLines::Face(partner, "SetShapeAnger", 0);
            answer = "無理だろ。";
        } else {
            answer = engine::Random::Range(0, 1) == 0 ? "ごめん、他に好きな人がいるんだ。" : "ごめん、価値観違うよね。";
        }
    }
    if (speech && !answer.empty()) speech->Chat(SpeechLines::Chat(answer), kAnswerDistance);
    if (delta == 0) return;
    if (delta > 0) {
        if (player->Intelligence > 0) delta += static_cast<int>(player->Intelligence / 10);
        player->AddLike(partner->ID, delta);
    }
    partner->AddLike(player->ID, delta);
}

}  // namespace game
