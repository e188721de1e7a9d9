// The runner's talk commands: `choose N` presses row N of the open choice panel, talk menu or shop
// list (0 closes it), as the player's tap would; `talk` turns the played body to the character in
// front of it (or, with an ID, stands it in front of that character) and presses the talk button, then
// waits for the talk menu to open.
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/ParseNumber.h"
#include "engine/core/ScriptCommands.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/character/CharacterLookup.h"
#include "game/character/CharacterStatus.h"
#include "game/character/rig/RigidbodyCharacterController.h"
#include "game/conversation/ChatEvent.h"
#include "game/conversation/ShoppingSentakuManager.h"
#include "game/conversation/TalkPose.h"
#include "game/conversation/TalkStatus.h"
#include "game/core/SystemManager.h"

namespace game {

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
// The talk probe looks 1.5 m ahead of the body's front; a partner stands within this of its centre.
constexpr float kTalkReach = 1.8f;
constexpr float kTalkHeight = 1;
// The probe runs on every fifth frame slot; a full round of the slots finds a partner that is there.
constexpr int kProbeFrames = 40;
constexpr int kProbeFramesNamed = 180;
// How far in front of a partner `talk ID` stands the player.
constexpr float kStandOff = 1.0f;

engine::GameObject* ShownPanel(const SystemManager& world) {
    engine::GameObject* general = world.m_CanvasCommand.get();
    if (general && general->activeInHierarchy()) return general;
    engine::GameObject* talk = world.m_CanvasTalk.get();
    if (talk && talk->activeInHierarchy()) return talk;
    ShoppingSentakuManager* shop = ShoppingSentakuManager::Instance();
    if (shop && shop->gameObject().activeInHierarchy()) return &shop->gameObject();
    return nullptr;
}

// The row button of a panel bound to answer `row`, shown or not.
engine::Button* RowButton(engine::GameObject& panel, int row) {
    std::vector<engine::Button*> buttons;
    panel.GetComponentsInChildren(buttons, true);
    for (engine::Button* b : buttons)
        for (const engine::UiCall& call : b->clickCalls)
            if (call.method == "OnSentakuPress" && call.arg.isInt() && call.arg.asInt() == row) return b;
    return nullptr;
}

// The shown row whose label reads `label`, and its number; null when no shown row reads so.
engine::Button* RowButtonLabelled(engine::GameObject& panel, const std::string& label, int& row) {
    std::vector<engine::Button*> buttons;
    panel.GetComponentsInChildren(buttons, false);
    for (engine::Button* b : buttons)
        for (const engine::UiCall& call : b->clickCalls) {
            if (call.method != "OnSentakuPress" || !call.arg.isInt()) continue;
            const engine::Text* text = b->gameObject().GetComponentInChildren<engine::Text>();
            if (!text || text->text != label) continue;
            row = static_cast<int>(call.arg.asInt());
            return b;
        }
    return nullptr;
}

std::string Choose(const std::vector<std::string>& args, std::string& out) {
    int row = 0;
    const std::string word = args.size() == 1 ? args[0] : std::string();
    if (args.size() != 1 || word.empty()) return "usage: choose N|TEXT (the row from 1, 0 to close, or the row's label)";
    const bool byLabel = !engine::ParseWhole(word, row);
    if (!byLabel && row < 0) return "usage: choose N|TEXT (the row from 1, 0 to close, or the row's label)";
    SystemManager* world = SystemManager::Instance();
    if (!world) return "choose: not in the world";
    engine::GameObject* panel = world->isWaitingSentaku ? ShownPanel(*world) : nullptr;
    if (!panel) return "choose: no choice is open";
    if (byLabel) {
        engine::Button* labelled = RowButtonLabelled(*panel, word, row);
        if (!labelled) return "choose: no shown row of the open choice reads \"" + word + "\"";
        const std::string why = labelled->Click();
        if (!why.empty()) return "choose: " + why;
        out += "chose " + std::to_string(row) + "\n";
        return {};
    }
    engine::Button* button = RowButton(*panel, row);
    if (!button) return "choose: the open choice has no row " + word;
    if (!button->gameObject().activeInHierarchy()) return "choose: row " + word + " of the open choice is hidden";
    const std::string why = button->Click();
    if (!why.empty()) return "choose: " + why;
    out += "chose " + word + "\n";
    return {};
}

// The nearest living character within reach on the body's front side, other than the body itself.
engine::GameObject* PartnerInFront(engine::GameObject& body) {
    std::vector<CharacterStatus*> all;
    engine::Engine::Get().FindObjectsOfType(all);
    const engine::Vec3 at = body.transform().position();
    const engine::Vec3 ahead = body.transform().forward();
    engine::GameObject* best = nullptr;
    float bestSqr = kTalkReach * kTalkReach;
    for (CharacterStatus* status : all) {
        engine::GameObject& other = status->gameObject();
        if (&other == &body) continue;
        engine::Vec3 d = other.transform().position() - at;
        if (std::fabs(d.y) > kTalkHeight) continue;  // another floor
        const float sqr = d.x * d.x + d.z * d.z;
        if (sqr > bestSqr || d.x * ahead.x + d.z * ahead.z <= 0) continue;
        best = &other;
        bestSqr = sqr;
    }
    return best;
}

// Stands the body in front of the partner, facing it, where the talk probe will find it.
void StandInFront(engine::GameObject& body, engine::GameObject& partner) {
    engine::Vec3 ahead = partner.transform().forward();
    ahead.y = 0;
    const float length = std::sqrt(ahead.x * ahead.x + ahead.z * ahead.z);
    ahead = length > 0 ? ahead / length : engine::Vec3{0, 0, 1};
    const engine::Vec3 at = partner.transform().position() + ahead * kStandOff;
    if (auto* controller = body.GetComponent<PlayerRig::RigidbodyCharacterController>()) {
        controller->SetPosition(at);
    } else {
        body.transform().setPosition(at);
    }
    TalkPose::TurnToward(body, partner);
}

// The partner named by the ID word, or the reason there is none to talk to (nothing moves then).
std::string PartnerById(const std::string& word, const CharacterStatus& player, engine::GameObject*& partner) {
    int id = 0;
    if (!engine::ParseWhole(word, id)) return "usage: talk [ID]";
    CharacterStatus* status = StatusOfId(id, true);
    if (!status) return "talk: no character has the ID " + word;
    if (status == &player) return "talk: " + word + " is the player's own ID";
    if (!status->GetComponent<ChatEvent>()) return "talk: " + status->gameObject().name() + " does not speak";
    partner = &status->gameObject();
    return {};
}

std::string Talk(const std::vector<std::string>& args, std::string& out) {
    if (args.size() > 1) return "usage: talk [ID]";
    SystemManager* world = SystemManager::Instance();
    engine::GameObject* body = world ? world->m_Character.get() : nullptr;
    CharacterStatus* status = world ? world->m_CharacterStatus.get() : nullptr;
    if (!body || !status) return "talk: not in the world";
    if (world->isWaitingSentaku) return "talk: a choice is already open";
    engine::GameObject* partner = nullptr;
    if (args.size() == 1) {
        const std::string why = PartnerById(args[0], *status, partner);
        if (!why.empty()) return why;
        StandInFront(*body, *partner);
    } else {
        partner = PartnerInFront(*body);
        if (!partner) return "talk: nobody stands in front of the player";
        TalkPose::TurnToward(*body, *partner);
    }
    engine::Engine& e = engine::Engine::Get();
    auto* input = e.system<engine::InputSystem>();
    if (!input) return "talk: no touch input";
    // The probe decides who is talked to, as it does for the talk button; a named partner is waited for.
    engine::GameObject* wanted = args.empty() ? nullptr : partner;
    auto found = [&] { return wanted ? status->GiveChara.get() == wanted : static_cast<bool>(status->GiveChara); };
    // A partner far from where the player stood may need a moment to wake up from its low detail.
    const int frames = wanted ? kProbeFramesNamed : kProbeFrames;
    for (int i = 0; i < frames && !found(); ++i) e.Step(kFrameSeconds);
    if (!found()) return "talk: the talk probe found nobody in front of the player";
    partner = status->GiveChara.get();
    input->PressButton("Talk");
    e.Step(kFrameSeconds);
    input->ReleaseButton("Talk");
    world = SystemManager::Instance();
    if (!world || !world->isWaitingSentaku) return "talk: the talk menu did not open for " + partner->name();
    out += "talk " + partner->name() + TalkStatus::Segment(*world) + "\n";
    return {};
}

}  // namespace

KV_REGISTER_COMMAND("choose", "choose N|TEXT: presses row N of the open choice panel (0 closes it), or its row labelled TEXT", Choose);
KV_REGISTER_COMMAND("talk",
                    "talk [ID]: faces the character in front of the player (or stands in front of character ID) "
                    "and presses the talk button",
                    Talk);

}  // namespace game
