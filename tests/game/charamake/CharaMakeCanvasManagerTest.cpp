// The maker's screens: item, colour and tab highlights per avatar, the switch of avatars, the lock marks
// and the hidden "Skip" buttons.
#include "game/charamake/CharaMakeCanvasManager.h"

#include <gtest/gtest.h>

#include <string>

#include "MakerFixture.h"
#include "engine/ui/UiTap.h"
#include "game/ui/ButtonSetting.h"
#include "game/ui/CanvasAdsUnlockManager.h"

namespace {

using game::CharaMakeCanvasManager;

// Drives the maker's screens by tapping scene paths or by calling the screens directly, then reads
// back which objects are switched on and what was recorded. A tap on an item passes through the
// screens to the maker, so a choice can be checked on both sides: the highlight and index in
// CharaMakeCanvasManager, the worn part number in CharaMakeManager. Arrays are indexed by avatar,
// 0 for the boy and 1 for the girl, who is edited first. Visit() has to run before the singletons
// or paths are used.
class CharaMakeCanvasManagerTest : public kvtest::MakerFixture {
protected:
    // Reads the object's own active flag and not its parents', so a highlight inside a hidden list
    // can still count as shown. A path that finds nothing counts as not shown.
    bool Shown(const std::string& path) {
        engine::GameObject* go = engine_->FindPath(path);
        return go && go->activeSelf();
    }
    // TapPath answers with an empty string on success and a reason otherwise. The fatal assertion
    // leaves this helper only; the calling test runs on.
    void Tap(const std::string& path) { ASSERT_EQ(engine::UiTap::TapPath(path, std::nullopt), "") << path; }
    // Dereferences the singleton unchecked, so a maker scene with its canvas has to be loaded.
    static CharaMakeCanvasManager& Screens() { return *CharaMakeCanvasManager::Instance(); }
};

TEST_F(CharaMakeCanvasManagerTest, ItemAndColourHighlightsFollowTheChoiceAndIgnoreRepeats) {
    game::CharaMakeManager* maker = Visit();
    Tap("Canvas/ClothListGirl/Item1");
    EXPECT_EQ(maker->ClothNum[1], 1);
    EXPECT_TRUE(Shown("Canvas/ClothListGirl/Item1/Select"));
    EXPECT_FALSE(Shown("Canvas/ClothListGirl/Item0/Select"));
    // The colour list has to be open before its button can be tapped, because a button in a hidden
    // list takes no tap.
    maker->ShowColor(true);
    Tap("Canvas/ScrollViewColor/Color5");  // code 14 for costume 1
    // One tap is recorded twice with different bases. The maker keeps code 14, while the screens
    // keep 13 at [avatar 1][costume 1].
    EXPECT_EQ(Screens().ClothingColorIndex[1][1], 13) << "the button's code, kept as index code - 1";
    EXPECT_EQ(maker->ClothMateColorGirl(1, 0), 14);
    EXPECT_TRUE(Shown("Canvas/ScrollViewColor/Color5/Select"));
    Tap("Canvas/ScrollViewColor/Color5");
    EXPECT_TRUE(Shown("Canvas/ScrollViewColor/Color5/Select")) << "the same colour again changes nothing";
    Tap("Canvas/ClothListGirl/Item0");
    EXPECT_FALSE(Shown("Canvas/ScrollViewColor/Color5/Select")) << "item 0 has no colour chosen";
    Tap("Canvas/ClothListGirl/Item1");
    EXPECT_TRUE(Shown("Canvas/ScrollViewColor/Color5/Select")) << "item 1 shows its own colour again";
    // An index without a highlight must leave both the remembered index and the visible highlight
    // at item 1.
    Screens().ChangeClothing(25);  // past the four highlights
    EXPECT_EQ(Screens().ClothingIndex[1], 1);
    EXPECT_TRUE(Shown("Canvas/ClothListGirl/Item1/Select"));
}

TEST_F(CharaMakeCanvasManagerTest, TabsMoveTheirHighlightOnceAndASwitchIsLaidOutOnTheNextTab) {
    Visit();
    // Tab 0 is open from the start, so this asks for the tab already shown and its highlight has
    // to survive.
    Screens().ChangeButton(0);
    EXPECT_TRUE(Shown("Canvas/Tabs/Tab0/Select")) << "the open tab again touches nothing";
    Screens().ChangeButton(2);
    EXPECT_FALSE(Shown("Canvas/Tabs/Tab0/Select"));
    EXPECT_TRUE(Shown("Canvas/Tabs/Tab2/Select"));
    // Gives the girl a glasses choice that differs from the boy's item 0, so the switch below has
    // a highlight to move.
    Screens().ChangeGlasses(1);
    EXPECT_TRUE(Shown("Canvas/GlassesList/Item1/Select"));
    Tap("Canvas/GenderButton");
    EXPECT_FALSE(engine_->FindPath("Canvas/GenderImageGirl")->GetComponent<engine::Image>()->enabled());
    EXPECT_TRUE(engine_->FindPath("Canvas/GenderImageBoy")->GetComponent<engine::Image>()->enabled());
    EXPECT_TRUE(Shown("Canvas/GlassesList/Item0/Select")) << "the boy's own glasses highlight";
    EXPECT_FALSE(Shown("Canvas/GlassesList/Item1/Select"));
    EXPECT_EQ(Screens().GlassesIndex[1], 1) << "the girl's choice is kept";
    // Moving to another tab after the switch has to leave the screens on the boy, index 0.
    Screens().ChangeButton(3);
    EXPECT_EQ(Screens().CurrentCharacterIndex, 0);
}

TEST_F(CharaMakeCanvasManagerTest, EachAvatarHasHisOwnClothingAndHairListsThatSwitchWithHim) {
    game::CharaMakeManager* maker = Visit();
    EXPECT_TRUE(Shown("Canvas/ClothListGirl"));
    EXPECT_FALSE(Shown("Canvas/ClothListBoy"));
    Tap("Canvas/ClothListGirl/Item1");
    Tap("Canvas/GenderButton");
    EXPECT_TRUE(Shown("Canvas/ClothListBoy"));
    EXPECT_FALSE(Shown("Canvas/ClothListGirl"));
    EXPECT_TRUE(Shown("Canvas/ClothListBoy/Item0/Select")) << "the boy's own costume highlight";
    EXPECT_FALSE(Shown("Canvas/ClothListBoy/ItemSkip1")) << "he has no costume 1";
    // A refused tap returns a message, so a non-empty answer is the expected result. The girl's
    // costume number stays at 1 below because the tap never reached the maker.
    EXPECT_FALSE(engine::UiTap::TapPath("Canvas/ClothListGirl/Item1", std::nullopt).empty())
        << "the girl's hidden list takes no tap";
    EXPECT_EQ(maker->ClothNum[1], 1);
    // Costume 3 starts locked for the boy. The tap leads to the unlock offer, which remembers the
    // item number it was opened for.
    Tap("Canvas/ClothListBoy/Item3");
    EXPECT_EQ(engine_->FindPath("CanvasPlayMovieUnlock")->GetComponent<game::CanvasAdsUnlockManager>()->UnlockNum, 3)
        << "his locked costume offers the video";
    // The offer is closed before the test goes back to tapping the maker's own canvas.
    Tap("CanvasPlayMovieUnlock/CloseButton");
    Tap("Canvas/Tabs/Tab1");
    EXPECT_TRUE(Shown("Canvas/HairListBoy"));
    EXPECT_FALSE(Shown("Canvas/HairListGirl"));
    Tap("Canvas/HairListBoy/Item1");
    EXPECT_EQ(maker->HairNum[0], 1);
    // The switch happens with the hair tab open, so it has to exchange the hair lists as well as
    // the clothing lists tested above.
    Tap("Canvas/GenderButton");
    EXPECT_TRUE(Shown("Canvas/HairListGirl")) << "the open hair tab shows the girl's list";
    EXPECT_FALSE(Shown("Canvas/HairListBoy"));
    EXPECT_TRUE(Shown("Canvas/HairListGirl/Item0/Select"));
    EXPECT_FALSE(Shown("Canvas/HairListGirl/Item1/Select"));
    // His list is hidden at this point, yet its highlight keeps its own active flag. That is how
    // his choice is still there when he is shown again.
    EXPECT_TRUE(Shown("Canvas/HairListBoy/Item1/Select")) << "the boy's highlight waits in his list";
    EXPECT_TRUE(Shown("Canvas/ClothListGirl/Item1/Select"));
}

TEST_F(CharaMakeCanvasManagerTest, LockMarksShowOnLockedItemsAndSkipButtonsStayHidden) {
    game::CharaMakeManager* maker = Visit();
    EXPECT_FALSE(Shown("Canvas/ClothListGirl/Item1/PlayMark"));
    EXPECT_TRUE(Shown("Canvas/ClothListGirl/Item3/PlayMark"));
    // Works on the edited avatar, here the girl, and has to refresh the mark at once, with no tab
    // change in between.
    maker->UnlockCloth(3);
    EXPECT_FALSE(Shown("Canvas/ClothListGirl/Item3/PlayMark"));
    // The hair marks are looked at once the hair list has been opened. Item 2 shows that a locked
    // item stays visible and only gains the mark.
    Screens().ShowHair();
    EXPECT_FALSE(Shown("Canvas/HairListGirl/ItemSkip"));
    EXPECT_TRUE(Shown("Canvas/HairListGirl/Item2"));
    EXPECT_TRUE(Shown("Canvas/HairListGirl/Item2/PlayMark"));
}

}  // namespace

namespace {

class MakerTabButtonsTest : public kvtest::MakerFixture {};

TEST_F(MakerTabButtonsTest, ATabButtonOpensItsListAndMovesTheTabHighlight) {
    Visit();
    ASSERT_EQ(engine::UiTap::TapPath("Canvas/Tabs/Tab1", std::nullopt), "");
    // Fetched after Visit(), since the singleton belongs to the scene just loaded.
    CharaMakeCanvasManager* screens = CharaMakeCanvasManager::Instance();
    EXPECT_TRUE(screens->isActiveCanvasHair());
    EXPECT_FALSE(screens->isActiveCanvasCloth());
    EXPECT_EQ(screens->ButtonIndex, 1);
    EXPECT_TRUE(engine_->FindPath("Canvas/Tabs/Tab1/Select")->activeSelf());
    EXPECT_FALSE(engine_->FindPath("Canvas/Tabs/Tab0/Select")->activeSelf());
}

// The tab handlers share their names with the item handlers: the argument tells them apart.
TEST_F(MakerTabButtonsTest, ATabHandlerByNameOpensItsTabAndTheSameNameWithANumberChoosesAnItem) {
    game::CharaMakeManager* maker = Visit();
    // One button component serves as the call target for all the names below; the handler is
    // picked by name and argument, not by which tab the button sits on.
    auto* button = engine_->FindPath("Canvas/Tabs/Tab0")->GetComponent<game::ButtonSetting>();
    ASSERT_NE(button, nullptr);
    CharaMakeCanvasManager* screens = CharaMakeCanvasManager::Instance();
    struct Case {
        const char* tab;
        int index;
        // A pointer to a member function lets each row carry its own "is this list open" question,
        // called below as (screens->*c.open)().
        bool (CharaMakeCanvasManager::*open)() const;
    };
    // Clothing is last because its tab is already open at the start. After tab 3 has been opened,
    // going back to 0 is a real change.
    const Case tabs[] = {{"ButtonChangeHair", 1, &CharaMakeCanvasManager::isActiveCanvasHair},
                         {"ButtonChangeGlasses", 2, &CharaMakeCanvasManager::isActiveCanvasGlasses},
                         {"ButtonChangeAcce", 3, &CharaMakeCanvasManager::isActiveCanvasAcce},
                         {"ButtonChangeCloth", 0, &CharaMakeCanvasManager::isActiveCanvasCloth}};
    for (const Case& c : tabs) {
        SCOPED_TRACE(c.tab);
        EXPECT_TRUE(engine_->CallMethod(*button, c.tab));
        EXPECT_EQ(screens->ButtonIndex, c.index);
        EXPECT_TRUE((screens->*c.open)());
    }
    // Kept out of the table because its list is checked through the maker's ScrollViewEyeMate and
    // not through a query on the screens.
    EXPECT_TRUE(engine_->CallMethod(*button, "ButtonChangeEye"));
    EXPECT_EQ(screens->ButtonIndex, 4);
    EXPECT_TRUE(maker->ScrollViewEyeMate->activeSelf());
    EXPECT_EQ(maker->ClothNum[1], 0) << "opening tabs chose nothing";
    // With a number the same name picks an item: 2 puts costume 2 on the girl, whereas the call
    // without a number above left her at 0.
    EXPECT_TRUE(engine_->CallMethod(*button, "ButtonChangeCloth", engine::Value(2)));
    EXPECT_TRUE(engine_->CallMethod(*button, "ButtonChangeHair", engine::Value(1)));
    EXPECT_TRUE(engine_->CallMethod(*button, "ButtonChangeGlasses", engine::Value(1)));
    EXPECT_EQ(maker->ClothNum[1], 2);
    EXPECT_EQ(maker->HairNum[1], 1);
    EXPECT_EQ(maker->GlassesNum[1], 1);
    EXPECT_EQ(screens->ButtonIndex, 4) << "choosing an item leaves the open tab";
}

}  // namespace

namespace {

class MakerTitleButtonTest : public kvtest::MakerFixture {};

// The tap itself stores both records, so the keys are checked straight away. The maker is checked
// after one more frame, by which time it has been removed.
TEST_F(MakerTitleButtonTest, BackToTheTitleStoresBothAvatarsAndTheMakerGoes) {
    Visit();
    ASSERT_EQ(engine::UiTap::TapPath("Canvas/TitleButton", std::nullopt), "");
    EXPECT_TRUE(engine::SaveStore::Main().Exists("_Chara0_Slot0FaceNum")) << "the boy, loaded first, is stored";
    EXPECT_TRUE(engine::SaveStore::Main().Exists("_Chara1_Slot0FaceNum"));
    engine_->StepFrames(1);
    EXPECT_EQ(game::CharaMakeManager::Instance(), nullptr);
}

}  // namespace
