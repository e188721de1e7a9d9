// The world manager's talk, choice and speech-bubble operations: the talk menu, the one modal choice
// panel and its wait, freezing and freeing the controls around every modal panel, and the bubbles
// through which every spoken line is shown with its speaker's name.
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/character/CharacterStatus.h"
#include "game/character/ChatHP_UI.h"
#include "game/character/rig/EventHandler.h"
#include "game/conversation/ChatEvent.h"
#include "game/conversation/ChatLongSetting.h"
#include "game/conversation/SentakuManager.h"
#include "game/conversation/SentakusiCommandManager.h"
#include "game/conversation/TalkManager.h"
#include "game/conversation/TalkStatus.h"
#include "game/core/Localize.h"
#include "game/core/SystemManager.h"
#include "game/core/TSVReader.h"

namespace game {

namespace {

// Opens and closes the talk menu and the choice panel, and shows spoken lines in a pool of
// bubbles. ShowTalk and ShowSentakusi turn the controls off, arm a wait and set the time scale to
// 0. The wait lives in two fields: isWaitingSentaku says that a choice is open, and
// ChoiceSentakusi is -1 until answered and 0 when abandoned. CancelSentakusi and HideSentakusi end
// it, while SousaCanvasActive(true) gives the controls back. ChatNewText is separate and works on
// chatUI.
constexpr int kDragScroll = 25;
// This threshold returns through SousaCanvasActive(true); the larger one is set when a talk menu
// or choice opens.
constexpr int kDragPlay = 5;

void ShowIfChanged(engine::GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}

ChatHP_UI* PanelOf(const engine::Ref<engine::GameObject>& bubble) {
    engine::GameObject* go = bubble.get();
    return go ? go->GetComponentInChildren<ChatHP_UI>(true) : nullptr;
}

}  // namespace

void SystemManager::ReflectTalk(engine::Reflector<SystemManager>& r) {
    using S = SystemManager;
    r.field("SentakuOpenCount", &S::SentakuOpenCount)
        .property("TimeScale", &S::TimeScaleNow)
        .property("SpeechLines", &S::SpeechLines)
        .property("TalkTarget", &S::TalkTargetName)
        .property("OpenChoice", &S::OpenChoiceText)
        .method("SetTalkCnt", &S::SetTalkCnt)
        .method("CancelSentakusi", &S::CancelSentakusi);
}

void SystemManager::ShowTalk() {
    CharacterStatus* status = m_CharacterStatus.get();
    engine::GameObject* partner = status ? status->GiveChara.get() : nullptr;
    if (!partner) {
        engine::Time::setTimeScale(1);
        return;
    }
    SetDragThreshold(kDragScroll);
    SousaCanvasActive(false);
    // A character with a conversation of its own (the hidden cat) may take the talk over.
    if (ChatLongSetting* own = partner->GetComponent<ChatLongSetting>(); own && own->Chat()) return;
    // The wait is armed only after the partner's own conversation has declined; a takeover returns
    // above with the controls off and no wait armed here.
    ChoiceSentakusi = -1;
    isWaitingSentaku = true;
    ++SentakuOpenCount;
    engine::GameObject* panel = m_CanvasTalk.get();
    if (TalkManager* menu = panel ? panel->GetComponent<TalkManager>() : nullptr) {
        const ChatEvent* chat = partner->GetComponent<ChatEvent>();
        if (chat && !chat->TalkOther.empty()) {
            const Localize* texts = Localize::Instance();
            menu->SetOther(texts ? texts->FindKey(chat->TalkOther) : chat->TalkOther);
        } else {
            menu->HideOther();
        }
    }
    // The handler stays off during the talk menu; ShowSentakusi enables it again for its own
    // lists.
    if (SentakuManager* handler = SentakuManager::Instance()) handler->setEnabled(false);
    ShowIfChanged(panel, true);
    engine::Time::setTimeScale(0);
}

void SystemManager::HideTalk() {
    ShowIfChanged(m_CanvasTalk.get(), false);
    // A menu closed from outside is a menu abandoned: its wait is answered 0, else the talk probe and
    // the talk button would stay off for good.
    CancelSentakusi();
    // CancelSentakusi returns early once the menu was answered and does not free the controls, so
    // controls and time are restored here in either case.
    SousaCanvasActive(true);
    engine::Time::setTimeScale(1);
}

// Shares its wait fields with ShowTalk, so a second opening resets the pending answer to -1. Title
// and rows are set before the panel is shown; HideTitleCheck runs after.
void SystemManager::ShowSentakusi(const std::string& title, const std::vector<std::string>& rows,
                                  engine::GameObject* EventChara, engine::GameObject* EventObj,
                                  SentakuManager::Sentaku sentakutype) {
    SetDragThreshold(kDragScroll);
    ChoiceSentakusi = -1;
    isWaitingSentaku = true;
    ++SentakuOpenCount;
    SousaCanvasActive(false);
    SentakuManager* handler = SentakuManager::Instance();
    if (handler) handler->setEnabled(true);
    engine::GameObject* panelObj = m_CanvasCommand.get();
    SentakusiCommandManager* panel = panelObj ? panelObj->GetComponent<SentakusiCommandManager>() : nullptr;
    if (!panel) engine::LogError("SystemManager: the choice panel has no SentakusiCommandManager");
    if (panel) panel->SetText(title, &rows);
    ShowIfChanged(panelObj, true);
    engine::Time::setTimeScale(0);
    if (panel) panel->HideTitleCheck();
    if (!handler) return;
    // A new list never inherits the character, object or context of an earlier one.
    handler->EventChara = EventChara;
    handler->EventObj = EventObj;
    handler->sentaku = sentakutype;
}

// Closes the choice panel and ends the wait but does not turn the controls back on; that is left
// to SousaCanvasActive(true). An answer already given survives: with ChoiceSentakusi at 2 the test
// fails and 2 remains for the reader.
void SystemManager::HideSentakusi() {
    // Closed while still unanswered (a respawn): the list is abandoned, and its reader must see that.
    if (isWaitingSentaku && ChoiceSentakusi < 0) ChoiceSentakusi = 0;
    ShowIfChanged(m_CanvasCommand.get(), false);
    isWaitingSentaku = false;
    engine::Time::setTimeScale(1);
}

// Answers an open wait with 0, even over a choice already stored, then closes the panel. With no
// wait open it does nothing, so HideTalk need not check first.
void SystemManager::CancelSentakusi() {
    if (!isWaitingSentaku) return;
    ChoiceSentakusi = 0;
    isWaitingSentaku = false;
    HideSentakusi();
}

// Turning the controls on also restores the play drag threshold and time scale 1. Turning them off
// leaves time alone, so the Show methods stop it themselves after this call.
void SystemManager::SousaCanvasActive(bool on) {
    SystemManager* world = Instance() ? Instance() : this;
    if (on) world->SetDragThreshold(kDragPlay);
    ShowTouchCanvas(on);
    if (engine::GameObject* body = m_Character.get())
        PlayerRig::EventHandler::ExecuteEvent(body, "OnAllowGameplayInput", on);
    Touch_SousaBugReset();
    if (on) engine::Time::setTimeScale(1);
}

// Picks the shown name in three ways: ID -1 has its Name translated, NameChange uses Name as it
// is, and the rest come from the table, where rows start at 0 and IDs at 1. ID 12 in Japanese
// reads row 11, column 1; an ID of 0 or past the table gives an empty name.
std::string SystemManager::ChatName(const CharacterStatus& status, bool japanese) const {
    if (status.ID == -1) {
        const Localize* texts = Localize::Instance();
        return texts ? texts->FindName(status.Name) : status.Name;
    }
    if (status.NameChange) return status.Name;
    if (status.ID < 1 || static_cast<size_t>(status.ID) > TSVReader::tsvDatas.size()) return {};
    return TSVReader::Cell(static_cast<size_t>(status.ID - 1), japanese ? 1 : 0);
}

void SystemManager::ChatNewText(engine::GameObject* speaker, const std::string& text, float offsetY, float distance,
                                float ChatVisibleTime, engine::Transform* Ctrm) {
    if (!speaker) return;
    const Localize* texts = Localize::Instance();
    const bool japanese = texts && texts->IsJapanese();
    const CharacterStatus* status = speaker->GetComponent<CharacterStatus>();
    if (!status || !status->FukidashiON) return;
    const std::string name = ChatName(*status, japanese);
    ChatHP_UI* chosen = nullptr;
    // A busy bubble with this name wins over a free one, so the search goes on after a free one is
    // found, and a speaker's new line replaces the old. With no such bubble, the last free one is
    // taken. Speakers with equal names share a bubble.
    for (const auto& bubble : chatUI) {
        ChatHP_UI* panel = PanelOf(bubble);
        if (!panel) continue;
        if (panel->IsFree()) {
            chosen = panel;
            continue;
        }
        if (panel->NameText->text == name) {
            chosen = panel;
            break;
        }
    }
    // A full pool never refuses a line: the first bubble is taken over.
    if (!chosen && !chatUI.empty()) chosen = PanelOf(chatUI.front());
    if (!chosen) return;
    chosen->m_Character = speaker;
    if (!chosen->NameText) {
        engine::Transform* child = chosen->transform().Find("Name");
        chosen->NameText = child ? child->gameObject().GetComponent<engine::Text>() : nullptr;
    }
    if (engine::Text* nameText = chosen->NameText.get()) nameText->text = name;
    if (engine::Text* line = chosen->ChatText.get()) line->text = text;
    chosen->ChatVisibleTime = ChatVisibleTime;
    chosen->transform().setLocalScale(engine::Vec3{1, 1, 1});
    chosen->ShowUI(true, offsetY, distance, Ctrm);
}

std::string SystemManager::TalkTargetName() const {
    const CharacterStatus* status = m_CharacterStatus.get();
    const engine::GameObject* partner = status ? status->GiveChara.get() : nullptr;
    return partner ? partner->name() : std::string();
}

std::string SystemManager::OpenChoiceText() const {
    std::string text = TalkStatus::OpenChoice(*this);
    const SentakuManager* handler = SentakuManager::Instance();
    if (text.empty() || !handler || handler->sentaku == SentakuManager::Sentaku::None) return text;
    const auto& names = engine::detail::EnumRegistry<SentakuManager::Sentaku>::Items();
    // The enum value serves as an index into the registered names, which holds while the values
    // run from 0 in registered order; the size test covers a value beyond them.
    const auto index = static_cast<size_t>(handler->sentaku);
    if (index < names.size()) text += " (context " + names[index].name + ")";
    return text;
}

float SystemManager::TimeScaleNow() const {
    return engine::Time::timeScale();
}

// Gives one "name: text" entry per busy bubble, in pool order, which need not be the order of
// speaking.
std::vector<std::string> SystemManager::SpeechLines() const {
    std::vector<std::string> lines;
    for (const auto& bubble : chatUI) {
        const ChatHP_UI* panel = PanelOf(bubble);
        if (!panel || panel->IsFree()) continue;
        const engine::Text* line = panel->ChatText.get();
        lines.push_back(panel->NameText->text + ": " + (line ? line->text : std::string()));
    }
    return lines;
}

void SystemManager::SetTalkCnt(float seconds) {
    TalkCnt = seconds;
}

}  // namespace game
