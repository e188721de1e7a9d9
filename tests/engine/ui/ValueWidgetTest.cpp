// Toggles, sliders, dropdowns and input fields: values set by a player or by code, and when their
// change handlers run.
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

using namespace engine;
using uitest::ProbeCall;

namespace {

// Each test starts from a fresh load of the same five widgets. Steps is the one without an
// authored handler, so its test has to listen from code.
class ValueWidgetTest : public uitest::UiTest {
protected:
    void SetUp() override {
        Load(R"([
            {"name": "Fog", "components": [{"type": "Toggle", "isOn": false, "onValueChanged": [)" +
             ProbeCall("TakeBool") + R"(]}]},
            {"name": "Volume", "components": [{"type": "Slider", "value": 0.5, "onValueChanged": [)" +
             ProbeCall("TakeFloat") + R"(]}]},
            {"name": "Steps", "components": [{"type": "Slider", "minValue": 0, "maxValue": 10, "wholeNumbers": true}]},
            {"name": "Far", "components": [{"type": "Dropdown", "options": ["50", "70", "100"], "onValueChanged": [)" +
             ProbeCall("TakeInt") + R"(]}]},
            {"name": "Name", "components": [{"type": "InputField", "characterLimit": 4, "onEndEdit": [)" +
             ProbeCall("TakeString") + R"(]}]}])");
    }
};

// Two listeners are watched: the authored one through the probe's record and one added in code
// through the counter. Of the three notifying calls only the middle one changes the state, so both
// must end at one.
TEST_F(ValueWidgetTest, ToggleSetFromCodeNotifiesOnceOnChangeAndNeverWhenUnchanged) {
    auto* toggle = Widget<Toggle>("Canvas/Fog");
    int heard = 0;
    toggle->onValueChanged.AddListener([&heard](bool) { ++heard; });

    toggle->setIsOn(false);  // unchanged
    EXPECT_TRUE(Probe().calls.empty());
    toggle->setIsOn(true);
    toggle->setIsOn(true);

    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(Probe().calls, std::vector<std::string>{"TakeBool true"});
    EXPECT_EQ(heard, 1);

    // The silent setter still has to change the state; the counter staying at 1 shows that the
    // listener was skipped.
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(heard, 1);
}

// Two taps bring the toggle back to off, so the final state alone could not tell them from no taps
// at all. The recorded pair shows that both arrived, in order.
TEST_F(ValueWidgetTest, TappedToggleFlipsAndNotifiesEachTime) {
    EXPECT_EQ(Run("tap", {"Canvas/Fog"}), "");
    EXPECT_EQ(Run("tap", {"Canvas/Fog"}), "");

    EXPECT_FALSE(Widget<Toggle>("Canvas/Fog")->isOn());
    EXPECT_EQ(Probe().calls, (std::vector<std::string>{"TakeBool true", "TakeBool false"}));
}

TEST_F(ValueWidgetTest, LockedToggleIgnoresTapsButCodeStillSetsIt) {
    auto* toggle = Widget<Toggle>("Canvas/Fog");
    toggle->setInteractable(false);

    // Run answers with an empty string when the command worked and with the reason when it was
    // refused.
    EXPECT_EQ(Run("tap", {"Canvas/Fog"}), "tap Canvas/Fog: it is not interactable");
    EXPECT_FALSE(toggle->isOn());

    toggle->setIsOn(true);  // settings loaded from the save still show on the panel
    EXPECT_EQ(Probe().calls, std::vector<std::string>{"TakeBool true"});
}

// Volume authors no range, so the steps rely on 0 to 1. Whether a change is reported depends on
// the value kept, not on the value asked for: 3.0 after 1.5 clamps to 1 again and stays silent.
TEST_F(ValueWidgetTest, SliderClampsAndNotifiesOnlyOnChange) {
    auto* slider = Widget<Slider>("Canvas/Volume");
    struct Step {
        float set;
        float expected;
        bool notifies;
    };
    // The steps build on each other, so their order matters: the expected number of calls goes 0,
    // 1, 2, 2, 3, 3. NAN comes last, when the slider is at 0, and must leave it there.
    const Step steps[] = {{0.5f, 0.5f, false}, {0.75f, 0.75f, true}, {1.5f, 1.0f, true},
                          {3.0f, 1.0f, false}, {-0.1f, 0.0f, true},  {NAN, 0.0f, false}};
    size_t expectedCalls = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.set);
        slider->setValue(s.set);
        expectedCalls += s.notifies ? 1 : 0;
        EXPECT_EQ(slider->value(), s.expected);
        EXPECT_EQ(Probe().calls.size(), expectedCalls);
    }
    // The first entry comes from the second step, because setting 0.5 over the authored 0.5
    // recorded nothing. The six decimals are those of std::to_string.
    EXPECT_EQ(Probe().calls.front(), "TakeFloat 0.750000");
    EXPECT_GE(Errors(), 1u);  // the value that is not a number was reported
}

// Rounding comes before the notification, so 3.6 is heard as 4. The silent setter obeys the range
// too: 12 becomes 10, while the listener's last value stays 4.
TEST_F(ValueWidgetTest, SliderWithWholeNumbersRounds) {
    auto* slider = Widget<Slider>("Canvas/Steps");
    // -1 lies outside the slider's range of 0 to 10, so it cannot be mistaken for a value that was
    // heard.
    float heard = -1;
    slider->onValueChanged.AddListener([&heard](float v) { heard = v; });

    slider->setValue(3.6f);
    EXPECT_EQ(slider->value(), 4.0f);
    EXPECT_EQ(heard, 4.0f);

    slider->SetValueWithoutNotify(12.0f);
    EXPECT_EQ(slider->value(), 10.0f);
    EXPECT_EQ(heard, 4.0f);
}

// Picks count from 0. The four requests 2, 2, 1 and 9 leave three records, because the repeat is
// silent and 9 ends as index 2 of three options.
TEST_F(ValueWidgetTest, DropdownPickRunsHandlersWithTheIndex) {
    auto* dropdown = Widget<Dropdown>("Canvas/Far");

    EXPECT_EQ(Run("tap", {"Canvas/Far", "2"}), "");
    EXPECT_EQ(Run("tap", {"Canvas/Far", "2"}), "");  // the same pick again changes nothing
    dropdown->setValue(1);
    dropdown->setValue(9);  // clamped to the last option

    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(Probe().calls, (std::vector<std::string>{"TakeInt 2", "TakeInt 1", "TakeInt 2"}));
}

// With three options the valid indexes are 0 to 2, so 3 is the first one too large. Every refusal
// must leave the pick at 0 and run no handler.
TEST_F(ValueWidgetTest, DropdownTapNeedsAValidIndex) {
    EXPECT_EQ(Run("tap", {"Canvas/Far"}), "tap Canvas/Far: a dropdown needs an option index");
    EXPECT_EQ(Run("tap", {"Canvas/Far", "3"}), "tap Canvas/Far: it has no option 3 (it has 3)");
    EXPECT_EQ(Run("tap", {"Canvas/Far", "-1"}), "tap Canvas/Far: it has no option -1 (it has 3)");
    EXPECT_EQ(Run("tap", {"Canvas/Far", "two"}), "tap: option index 'two' is not a whole number");
    EXPECT_EQ(Widget<Dropdown>("Canvas/Far")->value(), 0);
    EXPECT_TRUE(Probe().calls.empty());
}

// The limit of 4 does not count bytes: the third case keeps twelve of them. "abc" plus a two-unit
// character would make 5, so only three units stay; "ab" plus the same character makes exactly 4,
// and the z after it is dropped.
TEST_F(ValueWidgetTest, InputFieldCutsToTheLimitInTextUnits) {
    auto* field = Widget<InputField>("Canvas/Name");
    struct Case {
        const char* typed;
        const char* kept;
    };
    const Case cases[] = {
        {"Karst", "Kars"},
        {"ab", "ab"},
        {"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xA7\xE3\x81\x99",
         "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xA7"},
        // A character past U+FFFF counts two units and is never cut in half.
        {"abc\xF0\x9F\x98\x80", "abc"},
        {"ab\xF0\x9F\x98\x80z", "ab\xF0\x9F\x98\x80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        field->setText(c.typed);
        EXPECT_EQ(field->text(), c.kept);
    }
    EXPECT_TRUE(Probe().calls.empty());  // text from code is no end of an edit
}

// The cut comes before the handler runs, so the handler hears "Miya" and not the six letters
// entered.
TEST_F(ValueWidgetTest, InputFieldEntryRunsEndEditWithTheKeptText) {
    auto* field = Widget<InputField>("Canvas/Name");

    EXPECT_EQ(field->EnterText("Miyako"), "");

    EXPECT_EQ(field->text(), "Miya");
    EXPECT_EQ(Probe().calls, std::vector<std::string>{"TakeString Miya"});
}

}  // namespace

namespace {

// Loads nothing by itself, since the test needs widgets whose authored values are already out of
// range.
class AuthoredValueTest : public uitest::UiTest {};

// Authored values go through the same limits as values set later, but loading is no change: the
// slider's 5 becomes 1 without its handler running. An index of 9 over two options becomes 1.
TEST_F(AuthoredValueTest, OutOfRangeAuthoredValuesAreBroughtIntoRangeSilently) {
    Load(R"([
        {"name": "Volume", "components": [{"type": "Slider", "value": 5, "onValueChanged": [)" +
         ProbeCall("TakeFloat") + R"(]}]},
        {"name": "Far", "components": [{"type": "Dropdown", "options": ["50", "70"], "value": 9}]},
        {"name": "Name", "components": [{"type": "InputField", "characterLimit": 2, "text": "Karst"}]},
        {"name": "Bar", "components": [{"type": "Scrollbar", "value": -1, "size": 3}]}])");

    EXPECT_EQ(Widget<Slider>("Canvas/Volume")->value(), 1.0f);
    EXPECT_EQ(Widget<Dropdown>("Canvas/Far")->value(), 1);
    EXPECT_EQ(Widget<InputField>("Canvas/Name")->text(), "Ka");
    EXPECT_EQ(Widget<Scrollbar>("Canvas/Bar")->value(), 0.0f);
    EXPECT_EQ(Widget<Scrollbar>("Canvas/Bar")->size(), 1.0f);
    EXPECT_TRUE(Probe().calls.empty());
}

}  // namespace
