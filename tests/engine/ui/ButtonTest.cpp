/*
 * Checks a Button from scene text to handler call: what its onClick entries run, when a click is
 * refused and with what reason, and how the button fares when cloned or written back. Load builds
 * the widgets under "Canvas" beside a probe object "Logic", whose methods record their calls as
 * text. Clicks go either straight through Click or through the "tap" command, and both return an
 * empty string when the click was taken. The tests then compare the probe's record with the
 * expected calls, in order.
 */
#include <gtest/gtest.h>

#include <functional>

#include "UiFixture.h"
#include "engine/core/NameErrors.h"
#include "engine/core/SceneBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

using namespace engine;
using uitest::ProbeCall;

namespace {

class ButtonTest : public uitest::UiTest {};

TEST_F(ButtonTest, BoundHandlersReachTheirMethodsWithFixedArguments) {
    // The entries cover each argument kind; the whole number 4 is there to show that a float
    // parameter accepts it.
    Load(R"([{"name": "Start", "components": [{"type": "Button", "onClick": [)" + ProbeCall("Ping") + "," +
         ProbeCall("TakeInt", "3") + "," + ProbeCall("TakeFloat", "2.5") + "," + ProbeCall("TakeString", "\"Go\"") +
         "," + ProbeCall("TakeBool", "true") + "," + ProbeCall("TakeFloat", "4") + "," + ProbeCall("Open") + "," +
         ProbeCall("Open", "2") + "]}]}]");
    EXPECT_EQ(Errors(), 0u);

    EXPECT_EQ(Run("tap", {"Canvas/Start"}), "");

    // "Open" has two forms: the call without an argument reaches the one without, the other the numbered.
    const std::vector<std::string> expected = {"Ping",          "TakeInt 3",     "TakeFloat 2.500000",
                                               "TakeString Go", "TakeBool true", "TakeFloat 4.000000",
                                               "Open",          "Open 2"};
    EXPECT_EQ(Probe().calls, expected);
}

TEST_F(ButtonTest, CodeListenersRunAfterBoundHandlers) {
    Load(R"([{"name": "Start", "components": [{"type": "Button", "onClick": [)" + ProbeCall("Ping") + "]}]}]");
    auto* button = Widget<Button>("Canvas/Start");
    ASSERT_NE(button, nullptr);
    // Writes into the probe's own list, so the order of bound and code handlers can be read from
    // one record.
    button->onClick.AddListener([this] { Probe().calls.push_back("listener"); });

    EXPECT_EQ(button->Click(), "");

    EXPECT_EQ(Probe().calls, (std::vector<std::string>{"Ping", "listener"}));
}

TEST_F(ButtonTest, BadBindingsAreLoggedAndTheRestStillRun) {
    struct Case {
        const char* name;
        std::string call;
    };
    // Each bad entry is followed by a good Ping on the same button, so a fault that stopped the
    // remaining handlers would show as a missing Ping.
    const std::vector<Case> cases = {
        {"argument of the wrong kind", ProbeCall("TakeInt", "\"three\"")},
        {"fractional argument for an integer", ProbeCall("TakeInt", "2.5")},
        {"unknown method", ProbeCall("NoSuchMethod")},
        {"unknown component", R"({"target": "Logic", "component": "Nothing", "method": "Ping"})"},
        {"no target", R"({"target": null, "component": "UiProbe", "method": "Ping"})"},
    };
    std::string widgets = "[";
    for (size_t i = 0; i < cases.size(); ++i) {
        // Builds one button per case, with a comma before all but the first: case 1 becomes
        // ,{"name": "B1", ...} with its bad call and then Ping in onClick.
        widgets += (i ? "," : "") + std::string(R"({"name": "B)") + std::to_string(i) +
                   R"(", "components": [{"type": "Button", "onClick": [)" + cases[i].call + "," + ProbeCall("Ping") +
                   "]}]}";
    }
    Load(widgets + "]");
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        // The record and the log are shared by all cases, so both are emptied to count this click
        // alone.
        Probe().calls.clear();
        engine::Log::ClearRecent();
        engine::NameErrors::Reset();  // a fault is logged once per type and name: each case afresh

        // Empty although one handler failed: the result tells whether the button took the click,
        // not whether its handlers worked.
        EXPECT_EQ(Widget<Button>("Canvas/B" + std::to_string(i))->Click(), "");

        EXPECT_EQ(Probe().calls, std::vector<std::string>{"Ping"});
        // At least one, since a bad binding may log more than one error.
        EXPECT_GE(Errors(), 1u);
    }
}

TEST_F(ButtonTest, HiddenOrLockedButtonIgnoresClicksAndTapSaysWhy) {
    struct Case {
        const char* name;
        // Gets both objects because some cases hide the button itself and others the canvas above
        // it.
        std::function<void(GameObject& button, GameObject& canvas)> hide;
        const char* reason;
    };
    // Deactivating the canvas object and disabling its Canvas component give different reasons:
    // the first makes the button's object inactive too, the second leaves it active under a hidden
    // canvas.
    const std::vector<Case> cases = {
        {"object inactive", [](GameObject& b, GameObject&) { b.SetActive(false); }, "its object is inactive"},
        {"parent inactive", [](GameObject&, GameObject& c) { c.SetActive(false); }, "its object is inactive"},
        {"component disabled", [](GameObject& b, GameObject&) { b.GetComponent<Button>()->setEnabled(false); },
         "its Button is disabled"},
        {"canvas hidden", [](GameObject&, GameObject& c) { c.GetComponent<Canvas>()->setEnabled(false); },
         "its canvas 'Canvas' is hidden"},
        {"not interactable", [](GameObject& b, GameObject&) { b.GetComponent<Button>()->setInteractable(false); },
         "it is not interactable"},
    };
    // Panel puts a level between canvas and button, so the canvas has to act on more than its
    // direct children.
    Load(R"([{"name": "Panel", "components": [{"type": "RectTransform"}], "children": [
              {"name": "Start", "components": [{"type": "Button", "onClick": [)" +
         ProbeCall("Ping") + "]}]}]}]");
    GameObject& button = *At("Canvas/Panel/Start");
    GameObject& canvas = *At("Canvas");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.hide(button, canvas);

        const std::string said = Run("tap", {"Canvas/Panel/Start"});

        // The command puts its name and the path before the reason, while Click returns the bare
        // reason.
        EXPECT_EQ(said, std::string("tap Canvas/Panel/Start: ") + c.reason);
        EXPECT_TRUE(Probe().calls.empty());
        EXPECT_FALSE(button.GetComponent<Button>()->clickable());
        // Show it again for the next case.
        button.SetActive(true);
        canvas.SetActive(true);
        button.GetComponent<Button>()->setEnabled(true);
        canvas.GetComponent<Canvas>()->setEnabled(true);
        button.GetComponent<Button>()->setInteractable(true);
        // Stops the test if something is still hidden, as later cases would then report the wrong
        // reason.
        ASSERT_TRUE(button.GetComponent<Button>()->clickable());
    }
}

TEST_F(ButtonTest, ButtonOutsideAnyCanvasTakesNoClick) {
    // An empty widget list still gives the engine its canvas, so the refusal comes from where the
    // button sits and not from a scene without one.
    Load("[]");
    GameObject* loose = engine_.CreateGameObject("Loose");
    auto* button = loose->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&clicks] { ++clicks; });

    // The reason comes back from Click itself, and the listener must not have run.
    EXPECT_EQ(button->Click(), "it is not under a Canvas");
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, ImageShowsTheDisabledSpriteWhileNotInteractable) {
    // Buy has a disabled sprite and Plain has none; both start as not interactable.
    Load(R"([{"name": "Buy", "components": [{"type": "Image", "sprite": "buy_normal"},
              {"type": "Button", "interactable": false,
               "spriteState": {"pressedSprite": "buy_down", "disabledSprite": "buy_grey"}}]},
             {"name": "Plain", "components": [{"type": "Image", "sprite": "plain"},
              {"type": "Button", "interactable": false}]}])");
    // Image and Button sit on the same object, and the image's shown sprite follows the button's
    // state.
    auto* image = Widget<Image>("Canvas/Buy");
    auto* button = Widget<Button>("Canvas/Buy");
    EXPECT_EQ(image->shownSprite(), "buy_grey");  // as authored, from the first frame

    button->setInteractable(true);
    EXPECT_EQ(image->shownSprite(), "buy_normal");

    button->setInteractable(false);
    // Assigned while the disabled sprite covers it: the shown sprite must not change yet, and the
    // new one must appear once the button is interactable again. An image that had saved the old
    // sprite to restore it would show "buy_normal" here.
    image->sprite = "buy_normal_en";  // a language swap changes the normal sprite underneath
    EXPECT_EQ(image->shownSprite(), "buy_grey");
    button->setInteractable(true);
    EXPECT_EQ(image->shownSprite(), "buy_normal_en");

    // Without a disabled sprite the image keeps its own.
    EXPECT_EQ(Widget<Image>("Canvas/Plain")->shownSprite(), "plain");
}

TEST_F(ButtonTest, ClonedButtonKeepsItsBindingsAndPointsInsideTheCopy) {
    // One handler targets Row, an ancestor inside the cloned tree, and the other targets Logic,
    // outside it.
    Load(R"([{"name": "Row", "components": [{"type": "UiProbe"}], "children": [
              {"name": "Pick", "components": [{"type": "Button", "onClick": [
                {"target": "Canvas/Row", "component": "UiProbe", "method": "TakeInt", "arg": 7},
                {"target": "Logic", "component": "UiProbe", "method": "TakeString", "arg": "row"}]}]}]}])");
    GameObject* row = At("Canvas/Row");
    // The copy goes under the same canvas, since a button without one refuses clicks.
    GameObject* copy = engine_.Instantiate(*row, At("Canvas"));
    ASSERT_NE(copy, nullptr);

    // Looked up from the copy's own transform, because a path would be ambiguous if original and
    // copy had the same name.
    EXPECT_EQ(copy->transform().Find("Pick")->gameObject().GetComponent<Button>()->Click(), "");

    // The target inside the cloned tree has moved to the copy, so the original row hears nothing.
    EXPECT_EQ(copy->GetComponent<uitest::UiProbe>()->calls, std::vector<std::string>{"TakeInt 7"});
    EXPECT_TRUE(row->GetComponent<uitest::UiProbe>()->calls.empty());
    // The target outside the tree still points to the one shared Logic object.
    EXPECT_EQ(Probe().calls, std::vector<std::string>{"TakeString row"});
}

TEST_F(ButtonTest, WrittenSceneKeepsBindingsWithTheirArguments) {
    Load(R"([{"name": "Start", "components": [{"type": "Button", "onClick": [)" + ProbeCall("TakeInt", "3") + "," +
         ProbeCall("Ping") + "]}]}]");

    const Value written = SceneBuilder::Write(*At("Canvas/Start"), false);

    // Points into written, which has to stay alive while the calls are checked.
    const Value* calls = nullptr;
    for (const Value& c : written.get("components").items())
        if (c.get("type").asString() == "Button") calls = c.find("onClick");
    ASSERT_NE(calls, nullptr) << written.toJson();
    ASSERT_EQ(calls->size(), 2u);
    // The target is written as a path, in the form in which the scene text gave it.
    EXPECT_EQ((*calls)[0].get("target"), Value("Logic"));
    EXPECT_EQ((*calls)[0].get("method"), Value("TakeInt"));
    // Still the number 3 and not the text "3", so the entry would bind to TakeInt again.
    EXPECT_EQ((*calls)[0].get("arg"), Value(3));
    // Ping was bound without an argument, and none is made up for it.
    EXPECT_TRUE((*calls)[1].get("arg").isNull());
}

TEST_F(ButtonTest, TapSelectsTheWidgetInTheEventSystem) {
    Load(R"([{"name": "Start", "components": [{"type": "Button"}]}])");
    auto* events = EventSystem::current();
    ASSERT_NE(events, nullptr);
    // Nothing is selected after loading, so the selection below can only come from the tap.
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);

    EXPECT_EQ(Run("tap", {"Canvas/Start"}), "");

    EXPECT_EQ(events->currentSelectedGameObject(), At("Canvas/Start"));
}

}  // namespace
