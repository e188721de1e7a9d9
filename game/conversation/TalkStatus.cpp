/*
 * Describes the current talk as one line of text by reading the live UI objects, without changing
 * them. Segment joins the results of OpenChoice and Bubbles; each returns an empty string when it
 * has nothing to tell, and that decides whether its part appears.
 */
#include "game/conversation/TalkStatus.h"

#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/character/ChatHP_UI.h"
#include "game/conversation/SentakusiCommandManager.h"
#include "game/conversation/ShoppingSentakuManager.h"
#include "game/core/SystemManager.h"

namespace game {

namespace {

// The shown row buttons of a panel as "N:text", in the order they are found.
std::string ShownRows(engine::GameObject& panel) {
    std::vector<engine::Button*> buttons;
    panel.GetComponentsInChildren(buttons, false);
    std::string out;
    for (engine::Button* b : buttons) {
        // The row number is the argument the button passes to OnSentakuPress, so buttons without
        // such a call add nothing. An argument of 2 on a button labelled Yes adds " 2:Yes".
        for (const engine::UiCall& call : b->clickCalls) {
            if (call.method != "OnSentakuPress") continue;
            const engine::Text* label = b->gameObject().GetComponentInChildren<engine::Text>(false);
            out += " " + std::to_string(call.arg.asInt()) + ":" + (label ? label->text : std::string());
        }
    }
    return out;
}

}  // namespace

std::string TalkStatus::OpenChoice(const SystemManager& world) {
    if (!world.isWaitingSentaku) return {};
    engine::GameObject* general = world.m_CanvasCommand.get();
    // The panels are tried in a fixed order, command canvas, talk canvas, then shop, and the first
    // active one gives the answer.
    if (general && general->activeInHierarchy()) {
        const auto* panel = general->GetComponent<SentakusiCommandManager>();
        const engine::Text* title = panel ? panel->Title.get() : nullptr;
        return "\"" + (title ? title->text : std::string()) + "\"" + ShownRows(*general);
    }
    engine::GameObject* talk = world.m_CanvasTalk.get();
    if (talk && talk->activeInHierarchy()) return "talk menu" + ShownRows(*talk);
    const ShoppingSentakuManager* shop = ShoppingSentakuManager::Instance();
    if (shop && shop->gameObject().activeInHierarchy()) return "shop" + ShownRows(shop->gameObject());
    // Waiting with none of these panels active still gives a non-empty text, so Segment reports
    // the wait.
    return "waiting";
}

std::string TalkStatus::Bubbles(const SystemManager& world) {
    std::string out;
    for (const auto& bubble : world.chatUI) {
        engine::GameObject* go = bubble.get();
        const ChatHP_UI* panel = go ? go->GetComponentInChildren<ChatHP_UI>(true) : nullptr;
        if (!panel || panel->IsFree()) continue;
        const engine::Text* line = panel->ChatText.get();
        // The separator depends on text already written, so skipped bubbles leave no stray "; "
        // behind.
        if (!out.empty()) out += "; ";
        out += panel->NameText->text + ": \"" + (line ? line->text : std::string()) + "\"";
    }
    return out;
}

std::string TalkStatus::Segment(const SystemManager& world) {
    std::string out;
    const std::string choice = OpenChoice(world);
    if (!choice.empty()) out += " | choice " + choice;
    const std::string said = Bubbles(world);
    if (!said.empty()) out += " | said " + said;
    return out;
}

}  // namespace game
