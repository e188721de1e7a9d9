/*
 * Turns the row picked in the talk menu into one command call. Update takes the row from the world
 * manager's ChoiceSentakusi, refreshes the player and partner references from the world and passes
 * the row to RunCommand. A command that opens another list sets NextSentaku, which keeps Update
 * from giving the controls back too early. Talk builds such a list from randomly drawn lines.
 */
#include "game/conversation/TalkManager.h"

#include "engine/core/Random.h"
#include "game/character/CharacterStatus.h"
#include "game/conversation/SentakuManager.h"
#include "game/conversation/SpeechLines.h"
#include "game/core/SystemManager.h"

namespace game {

KV_REGISTER_COMPONENT(TalkManager);

void TalkManager::Reflect(engine::Reflector<TalkManager>& r) {
    using S = TalkManager;
    r.field("m_CharacterStatus", &S::m_CharacterStatus)
        .field("g_chara", &S::g_chara)
        .field("g_Status", &S::g_Status)
        .field("OtherButton", &S::OtherButton)
        .field("OtherText", &S::OtherText)
        .field("NextSentaku", &S::NextSentaku)
        .field("TalkList", &S::TalkList)
        .field("TalkCompliment", &S::TalkCompliment)
        .field("TalkBelittle", &S::TalkBelittle)
        .field("TalkGivemeMoney", &S::TalkGivemeMoney)
        .field("TalkConfess", &S::TalkConfess)
        .method("SetOther", &S::SetOther)
        .method("HideOther", &S::HideOther)
        .method("SentakuClose", &S::SentakuClose)
        .method("Talk", &S::Talk)
        .method("OnAllowGameplayInputRig", &S::OnAllowGameplayInputRig)
        .order(100);  // after the world manager has closed the answered menu in the same frame
}

void TalkManager::Awake() {
    instance = engine::Ref<TalkManager>(this);
}

void TalkManager::OnDestroy() {
    // A newer menu may already have registered itself in Awake; its entry must survive the end of
    // this one.
    if (instance.get() == this) instance = nullptr;
}

void TalkManager::SetOther(const std::string& text) {
    if (engine::Text* label = OtherText.get()) label->text = text;
    if (engine::GameObject* button = OtherButton.get(); button && !button->activeSelf()) button->SetActive(true);
}

void TalkManager::HideOther() {
    // Other() chooses its action by words in this label, so an emptied label also leaves that row
    // without an action.
    if (engine::Text* label = OtherText.get()) label->text.clear();
    if (engine::GameObject* button = OtherButton.get(); button && button->activeSelf()) button->SetActive(false);
}

void TalkManager::SentakuClose() {
    SystemManager* world = SystemManager::Instance();
    if (!world) return;
    world->SousaCanvasActive(true);
}

void TalkManager::Update() {
    SystemManager* world = SystemManager::Instance();
    if (!world) return;
    // The flag holds for one frame only: a command has to set it again during this call to keep
    // the controls back.
    NextSentaku = false;
    if (world->ChoiceSentakusi > 0) {
        // Read afresh for each pick, since the played character and its talk target may have
        // changed since the last one. Without a partner status no command runs, yet the menu still
        // closes below.
        m_CharacterStatus = world->m_CharacterStatus;
        CharacterStatus* player = m_CharacterStatus.get();
        g_chara = player ? player->GiveChara : nullptr;
        g_Status = g_chara ? g_chara->GetComponent<CharacterStatus>() : nullptr;
        if (player && g_Status) RunCommand(world->ChoiceSentakusi);
    }
    // While a choice is still awaited the panel stays up and the controls stay away.
    if (world->isWaitingSentaku) return;
    if (gameObject().activeSelf()) gameObject().SetActive(false);
    if (!NextSentaku) SentakuClose();
}

void TalkManager::RunCommand(int row) {
    switch (static_cast<Row>(row)) {
        case Row::Hello:
            return Hello();
        case Row::Comeon:
            return Comeon();
        case Row::Give:
            return Give();
        case Row::Apologize:
            return Apologize();
        case Row::Wait:
            return Wait();
        case Row::Talk:
            return Talk();
        case Row::Kiss:
            return Kiss();
        case Row::Status:
            return Status();
        case Row::Other:
            return Other();
        default:
            return;  // another row number runs nothing
    }
}

// Moves a clashing draw on to the next index, wrapping at the end: with 5 lines, drawn 4 and avoid
// 4 give 0. With a single line the result is 0 again, so that line appears twice.
size_t TalkManager::Other(size_t drawn, size_t avoid, size_t count) {
    if (drawn != avoid) return drawn;
    return avoid + 1 < count ? avoid + 1 : 0;
}

// An empty list drops its rows and the later ones move up. The money request belongs to the
// compliment block, so it is not offered without compliments.
void TalkManager::Talk() {
    TalkList.clear();
    const int a = engine::Random::Range(0, 1);
    auto draw = [](const std::vector<std::string>& list) {
        // Both ends of the range can be drawn, hence the size minus 1. The list must not be empty;
        // the callers below check that first.
        return static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size()) - 1));
    };
    if (!TalkCompliment.empty()) {
        const size_t count = TalkCompliment.size();
        const size_t b = draw(TalkCompliment);
        const size_t c = Other(draw(TalkCompliment), b, count);
        TalkList.push_back(SpeechLines::Chat(TalkCompliment[b]));
        TalkList.push_back(SpeechLines::Chat(TalkCompliment[c]));
        // A draw of 1 out of 0 and 1 puts the money request in the third place.
        if (a == 1 && !TalkGivemeMoney.empty()) {
            TalkList.push_back(SpeechLines::Chat(TalkGivemeMoney[0]));
        } else {
            const size_t e = Other(Other(draw(TalkCompliment), b, count), c, count);
            TalkList.push_back(SpeechLines::Chat(TalkCompliment[e]));
        }
    }
    if (!TalkBelittle.empty()) {
        const size_t b = draw(TalkBelittle);
        const size_t c = Other(draw(TalkBelittle), b, TalkBelittle.size());
        TalkList.push_back(SpeechLines::Chat(TalkBelittle[b]));
        TalkList.push_back(SpeechLines::Chat(TalkBelittle[c]));
    }
    if (SentakuManager* handler = SentakuManager::Instance())
        handler->ShowSentaku(SentakuManager::Sentaku::Talk1, SpeechLines::Chat(""), TalkList, g_chara.get());
    if (gameObject().activeSelf()) gameObject().SetActive(false);
    // Tells Update that the reply list has taken over, so it skips SentakuClose.
    NextSentaku = true;
}

}  // namespace game
