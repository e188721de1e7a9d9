/*
 * Builds the whole talk world in the constructor and steps it once, so a test body begins with
 * started components and hidden panels. A test opens a choice or the talk menu through sm, answers
 * it by clicking a button or by writing ChoiceSentakusi, and then calls Frame so that the readers
 * see the answer. The frame counter, the name table and the time scale are shared by the whole
 * process, so the destructor puts them back for the next test. Widgets are wired by hand here, in
 * the shape the game components look for.
 */
#pragma once
// A small world for the talk and choice tests: the world manager stepped in the frame before the
// readers, the player and one partner with status records and speech, the general choice panel with
// five row buttons and a close button, the talk panel, the choice handler and a pool of bubbles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/character/CharacterStatus.h"
#include "game/character/ChatHP_UI.h"
#include "game/conversation/ButtonSentakuSi.h"
#include "game/conversation/ChatEvent.h"
#include "game/conversation/SentakuManager.h"
#include "game/conversation/SentakusiCommandManager.h"
#include "game/conversation/TalkManager.h"
#include "game/core/SystemManager.h"
#include "game/core/TSVReader.h"
#include "game/npc/CharacterAI.h"
#include "support/WorldDriver.h"

namespace talk_test {

// An authored handler of a speech component's pick event: records the rows it is given.
class RowListener : public engine::Component {
    KV_COMPONENT(RowListener, engine::Component)
public:
    // Makes OnRow reachable by its name, since UI calls and events hold their method as text.
    static void Reflect(engine::Reflector<RowListener>& r) { r.method("OnRow", &RowListener::OnRow); }
    void OnRow(int row) { rows.push_back(row); }
    std::vector<int> rows;
};

}  // namespace talk_test

class TalkFixture : public ::testing::Test {
protected:
    // Liking is stored under the other character's ID, so these two numbers are also the keys used
    // by PartnerLike and PlayerLike. Both must stay within the 30 name rows written by the
    // constructor.
    static constexpr int kPlayerId = 8;
    static constexpr int kPartnerId = 20;
    static constexpr size_t kRows = 5;
    static constexpr size_t kBubbles = 3;

    TalkFixture() {
        game::SystemManager::FrameCnt = 1;  // off the talk probe's slots
        player = MakeCharacter("PlayerBoy", kPlayerId);
        player->setTag("Player");
        partner = MakeCharacter("Student", kPartnerId);
        partnerStatus = partner->GetComponent<game::CharacterStatus>();
        partnerChat = partner->GetComponent<game::ChatEvent>();
        playerStatus = player->GetComponent<game::CharacterStatus>();

        canvas = engine_.CreateGameObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        controls = engine_.CreateGameObject("CanvasUserController");
        command = MakeChoicePanel();
        talkPanel = engine_.CreateGameObject("CanvasTalk");
        talkPanel->transform().SetParent(&canvas->transform());
        talkMenu = talkPanel->AddComponent<game::TalkManager>();
        handler = engine_.CreateGameObject("SentakuManager")->AddComponent<game::SentakuManager>();
        handler->setEnabled(false);

        sm = engine_.CreateGameObject("SystemManager")->AddComponent<game::SystemManager>();
        // These references are filled in before the first Frame, because the world manager's start
        // runs in that frame and hides the panels through them.
        sm->m_Character = player;
        sm->m_CharacterStatus = playerStatus;
        sm->m_CanvasCommand = command;
        sm->m_CanvasTalk = talkPanel;
        sm->m_CanvasUserController = controls;
        // The pool is emptied first so that it holds exactly kBubbles entries and Bubble(i) is the
        // i-th one made here.
        sm->chatUI.clear();
        for (size_t i = 0; i < kBubbles; ++i) sm->chatUI.emplace_back(MakeBubble(i));
        engine_.CreateGameObject("Step")->AddComponent<kvtest::WorldDriver>()->world = sm;
        Frame();  // starts everything; the panels are hidden by the world manager's start
        // A name table of 30 rows in place of the one the world manager read at its start.
        game::TSVReader::tsvDatas.clear();
        // The row for a character is its ID minus 1, so ID 8 finds row 7 with "Name8". This has to
        // follow the first Frame, or the world manager's own read would add to these rows.
        for (int id = 1; id <= 30; ++id)
            game::TSVReader::tsvDatas.push_back({"Name" + std::to_string(id), "名前" + std::to_string(id)});
    }

    // A test may end while a menu holds the time scale at 0. Without the reset the next test would
    // start with time stopped.
    ~TalkFixture() override {
        engine::Time::setTimeScale(1);
        game::SystemManager::FrameCnt = 0;
        game::TSVReader::tsvDatas.clear();
    }

    // Each step lasts 1/60 s, so 60 frames make one second at normal time scale. The counter is
    // put back after every single step, not once at the end, so a long run stays off the probe's
    // slots too.
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            engine_.StepFrames(1, 1.0f / 60.0f);
            // Keep the talk probe off its slots: the tests place the partner by hand.
            game::SystemManager::FrameCnt = 1;
        }
    }

    // The ID is set right after the record is created, before any frame has run on the character.
    engine::GameObject* MakeCharacter(const std::string& name, int id) {
        engine::GameObject* go = engine_.CreateGameObject(name);
        auto* status = go->AddComponent<game::CharacterStatus>();
        status->ID = id;
        go->AddComponent<game::ChatEvent>();
        go->AddComponent<game::CharacterAI>();  // likability changes only on characters with behaviour
        return go;
    }

    // The click is stored as data: it calls OnSentakuPress on the button's own object with the row
    // number as argument, the way an authored button would. Clicking therefore goes through the
    // same by-name call as in the game. The label is a child object, where GetComponentInChildren
    // finds it.
    engine::GameObject* MakeButton(engine::GameObject* parent, const std::string& name, int row) {
        engine::GameObject* go = engine_.CreateGameObject(name);
        go->transform().SetParent(&parent->transform());
        auto* button = go->AddComponent<engine::Button>();
        go->AddComponent<game::ButtonSentakuSi>();
        engine::UiCall call;
        call.target = go;
        call.component = "ButtonSentakuSi";
        call.method = "OnSentakuPress";
        call.arg = engine::Value(row);
        button->clickCalls.push_back(call);
        engine::GameObject* label = engine_.CreateGameObject("Text");
        label->transform().SetParent(&go->transform());
        label->AddComponent<engine::Text>();
        return go;
    }

    // The talk menu's extra button, labelled by the partner's Other text.
    engine::GameObject* MakeOtherButton() {
        // The constructor does not call this, so a test class that needs the extra button makes it
        // itself. Its number lies outside the rows 1 to 5 of the choice panel.
        engine::GameObject* other = MakeButton(talkPanel, "Other", 9);
        talkMenu->OtherButton = other;
        talkMenu->OtherText = other->GetComponentInChildren<engine::Text>(true);
        return other;
    }

    // Besides returning the panel, this sets titleBox, closeButton and choice, and it needs canvas
    // to exist already.
    engine::GameObject* MakeChoicePanel() {
        engine::GameObject* panel = engine_.CreateGameObject("CanvasCommand");
        panel->transform().SetParent(&canvas->transform());
        auto* manager = panel->AddComponent<game::SentakusiCommandManager>();
        titleBox = engine_.CreateGameObject("TitleBox");
        titleBox->transform().SetParent(&panel->transform());
        manager->TitleObj = titleBox;
        manager->Title = titleBox->AddComponent<engine::Text>();
        for (size_t i = 0; i < kRows; ++i) {
            // Entry i of Sentakusi carries row number i + 1, so entry 0 answers 1. That leaves 0
            // free for closing.
            engine::GameObject* b = MakeButton(panel, "Row" + std::to_string(i + 1), static_cast<int>(i + 1));
            manager->Sentakusi.emplace_back(b->GetComponent<engine::Button>());
        }
        // The close button is not put into Sentakusi, which is why Press needs a case of its own
        // for row 0.
        closeButton = MakeButton(panel, "Close", 0);
        choice = manager;
        return panel;
    }

    // Name and line are separate child texts wired into the panel. The bubble starts hidden.
    engine::GameObject* MakeBubble(size_t i) {
        engine::GameObject* go = engine_.CreateGameObject("Bubble" + std::to_string(i));
        auto* panel = go->AddComponent<game::ChatHP_UI>();
        engine::GameObject* name = engine_.CreateGameObject("Name");
        name->transform().SetParent(&go->transform());
        panel->NameText = name->AddComponent<engine::Text>();
        engine::GameObject* line = engine_.CreateGameObject("ChatText");
        line->transform().SetParent(&go->transform());
        panel->ChatText = line->AddComponent<engine::Text>();
        go->SetActive(false);
        return go;
    }

    // The index is not checked and must be below kBubbles.
    game::ChatHP_UI* Bubble(size_t i) { return sm->chatUI[i]->GetComponent<game::ChatHP_UI>(); }
    const std::string& BubbleName(size_t i) { return Bubble(i)->NameText->text; }
    const std::string& BubbleLine(size_t i) { return Bubble(i)->ChatText->text; }
    // Counts from 0, unlike Press: RowShown(3) asks about the button that Press(4) clicks.
    bool RowShown(size_t i) { return choice->Sentakusi[i]->gameObject().activeSelf(); }
    // Click returns an empty text when the press went through. A failed ASSERT in here leaves only
    // this helper, and the calling test goes on.
    void Press(size_t row) {
        engine::GameObject* b = row == 0 ? closeButton : &choice->Sentakusi[row - 1]->gameObject();
        ASSERT_EQ(b->GetComponent<engine::Button>()->Click(), "");
    }
    // The two directions are separate records, and a command may change one without the other.
    int PartnerLike() { return partnerStatus->Likability[kPlayerId]; }
    int PlayerLike() { return playerStatus->Likability[kPartnerId]; }

    // Holds the objects that the pointers below refer to. It is destroyed after the destructor
    // body has run.
    engine::Engine engine_;
    engine::GameObject* player = nullptr;
    engine::GameObject* partner = nullptr;
    game::CharacterStatus* playerStatus = nullptr;
    game::CharacterStatus* partnerStatus = nullptr;
    game::ChatEvent* partnerChat = nullptr;
    engine::GameObject* canvas = nullptr;
    engine::GameObject* controls = nullptr;
    engine::GameObject* command = nullptr;
    engine::GameObject* titleBox = nullptr;
    engine::GameObject* closeButton = nullptr;
    game::SentakusiCommandManager* choice = nullptr;
    engine::GameObject* talkPanel = nullptr;
    game::TalkManager* talkMenu = nullptr;
    game::SentakuManager* handler = nullptr;
    game::SystemManager* sm = nullptr;
};
