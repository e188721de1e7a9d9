/*
 * Checks how a canvas governs the widgets under it, what their authored fields load as, and what
 * "tap" answers when it can't act. Load builds the scene and steps the engine once, so components
 * have already been enabled when a test looks at them. Hiding is tried in two ways, through the
 * object and through the Canvas component.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

class CanvasTest : public uitest::UiTest {};

TEST_F(CanvasTest, ReshownCanvasRunsOnEnableOfWhatItHolds) {
    // Probes at two depths, to show that showing the canvas reaches nested objects as well as
    // direct children.
    Load(R"([{"name": "Panel", "components": [{"type": "UiProbe"}], "children": [
               {"name": "Row", "components": [{"type": "UiProbe"}]}]}])");
    auto* panel = Widget<uitest::UiProbe>("Canvas/Panel");
    auto* row = Widget<uitest::UiProbe>("Canvas/Panel/Row");
    // The baseline from loading; showing the canvas again must add exactly one.
    ASSERT_EQ(panel->enables, 1);

    At("Canvas")->SetActive(false);
    At("Canvas")->SetActive(true);
    At("Canvas")->SetActive(true);  // already shown: nothing runs again

    EXPECT_EQ(panel->enables, 2);
    EXPECT_EQ(row->enables, 2);
    EXPECT_TRUE(At("Canvas")->GetComponent<Canvas>()->shown());
}

TEST_F(CanvasTest, HidingTheCanvasComponentBlocksClicksUntilShownAgain) {
    Load(R"([{"name": "Start", "components": [{"type": "Button"}]}])");
    auto* canvas = At("Canvas")->GetComponent<Canvas>();
    auto* button = Widget<Button>("Canvas/Start");
    int clicks = 0;
    button->onClick.AddListener([&clicks] { ++clicks; });

    // Turns off the component while the object stays active, so the refusal names the hidden
    // canvas and not an inactive object.
    canvas->setEnabled(false);
    EXPECT_FALSE(canvas->shown());
    EXPECT_EQ(button->Click(), "its canvas 'Canvas' is hidden");
    canvas->setEnabled(true);
    EXPECT_EQ(button->Click(), "");

    // Of the two clicks, only the one after showing the canvas again reached the listener.
    EXPECT_EQ(clicks, 1);
}

TEST_F(CanvasTest, AuthoredFieldsLoadFromTheSceneFile) {
    // The scroll list names its content by full path, and that object is its own child, so the
    // reference has to resolve once the whole tree exists.
    Load(R"([{"name": "Clock", "components": [
               {"type": "RectTransform", "anchoredPosition": [12, -4], "sizeDelta": [200, 40]},
               {"type": "Text", "text": "07:21", "fontSize": 28, "color": [1, 0.5, 0, 1]}]},
             {"name": "List", "components": [{"type": "ScrollRect", "content": "Canvas/List/Content",
               "normalizedPosition": [0, 0.25]}],
              "children": [{"name": "Content", "components": [{"type": "RectTransform"}]}]}])");
    auto* rect = Widget<RectTransform>("Canvas/Clock");
    auto* text = Widget<Text>("Canvas/Clock");
    auto* scroll = Widget<ScrollRect>("Canvas/List");
    EXPECT_EQ(Errors(), 0u) << LogText();

    EXPECT_EQ(rect->anchoredPosition, Vec2(12, -4));
    EXPECT_EQ(rect->sizeDelta, Vec2(200, 40));
    EXPECT_EQ(text->text, "07:21");
    EXPECT_EQ(text->fontSize, 28);
    EXPECT_EQ(text->color, (Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(scroll->content(), Widget<RectTransform>("Canvas/List/Content"));
    EXPECT_EQ(scroll->normalizedPosition(), Vec2(0, 0.25f));
    // The fixture's EventSystem entry sets no threshold, so this is the default.
    EXPECT_EQ(EventSystem::current()->pixelDragThreshold, 10);

    // Each axis is clamped to 0..1 on its own: 1.5 becomes 1 and -2 becomes 0.
    scroll->setNormalizedPosition({1.5f, -2});
    EXPECT_EQ(scroll->normalizedPosition(), Vec2(1, 0));
}

TEST_F(CanvasTest, TapReportsWhatItCannotFindOrUse) {
    // Label exists but can't be tapped, while Start can be tapped but takes no index; a missing
    // object and missing arguments complete the set.
    Load(
        R"([{"name": "Label", "components": [{"type": "Text"}]}, {"name": "Start", "components": [{"type": "Button"}]}])");
    EXPECT_EQ(Run("tap", {"Canvas/Nothing"}), "tap: no object at 'Canvas/Nothing'");
    EXPECT_EQ(Run("tap", {"Canvas/Label"}), "tap Canvas/Label: no Button, Toggle or Dropdown here");
    EXPECT_EQ(Run("tap", {"Canvas/Start", "1"}), "tap Canvas/Start: only a dropdown takes an option index");
    EXPECT_EQ(Run("tap", {}), "usage: tap PATH [INDEX]");
}

}  // namespace
