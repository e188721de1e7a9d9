// The text service: lookups by source text in the language of play, the tables and the name table.
#include <gtest/gtest.h>

#include "ServiceFixture.h"
#include "engine/core/Resources.h"
#include "engine/host/HostSystem.h"
#include "engine/ui/Text.h"
#include "game/core/Localize.h"
#include "game/core/LocalizeUI.h"
#include "game/core/TSVReader.h"

namespace {

using game::Localize;

class LocalizeTest : public service_test::ServiceFixture {
protected:
    // The device language must be set before the component is added, because the service takes its
    // starting language at that moment.
    Localize* MakeService(const std::string& systemLanguage) {
        engine_.system<engine::HostSystem>()->device().language = systemLanguage;
        return engine_.CreateGameObject("Localize")->AddComponent<Localize>();
    }

    // Rows are key, English, Japanese. The word table covers the awkward cases: a missing English
    // text, a missing Japanese text and one key used twice.
    static void UseTables(Localize& text) {
        text.word = {{"はい", "Yes", "はい"},
                     {"空英語", "", "英語なし"},
                     {"空日本語", "No Japanese", ""},
                     {"二重", "first", "一番目"},
                     {"二重", "second", "二番目"}};
        text.chat = {{"やあ", "Hi", "やあ！"}};
        text.Name = {{"主人公男", "Hero", "主人公"}};
        text.EventNotice = {{"寿司屋開店！", "The sushi bar is open!", "寿司屋開店！"}};
        // The finders look up through indexes, so rows assigned directly are not found until these
        // are rebuilt.
        text.RebuildIndexes();
    }
};

TEST_F(LocalizeTest, JapaneseTextOnlyWhenTheLanguageIsExactlyJapanese) {
    Localize* text = MakeService("English");
    UseTables(*text);
    struct Case {
        const char* language;
        const char* expected;
    };
    // Any value other than the exact "Japanese" gives English, including French and the lower-case
    // spelling. Changing the language needs no rebuild, as it only picks the column.
    for (Case c : {Case{"Japanese", "はい"}, Case{"English", "Yes"}, Case{"French", "Yes"}, Case{"japanese", "Yes"}}) {
        text->CurrentLanguage = c.language;
        EXPECT_EQ(text->FindKey("はい"), c.expected) << c.language;
    }
}

TEST_F(LocalizeTest, AMissingKeyOrAnEmptyTextShowsTheKeyWithoutFallingBackToTheOtherLanguage) {
    Localize* text = MakeService("English");
    UseTables(*text);
    EXPECT_EQ(text->FindKey("ない"), "ない");
    EXPECT_EQ(text->FindKey(""), "");
    // This row does have a Japanese text, yet in English the key is shown and not that text. Line
    // by line, the Japanese half below shows the mirrored case.
    EXPECT_EQ(text->FindKey("空英語"), "空英語");
    EXPECT_EQ(text->FindChat("はい"), "はい") << "each finder reads its own table";
    text->CurrentLanguage = "Japanese";
    EXPECT_EQ(text->FindKey("空日本語"), "空日本語");
    EXPECT_EQ(text->FindKey("空英語"), "英語なし");
}

TEST_F(LocalizeTest, TheFirstOfTwoRowsWithOneKeyWins) {
    Localize* text = MakeService("Japanese");
    UseTables(*text);
    // Both rows are in the table, so building the index must keep an entry that is already there
    // and not overwrite it.
    EXPECT_EQ(text->FindKey("二重"), "一番目");
}

TEST_F(LocalizeTest, EachFinderReadsItsOwnTable) {
    Localize* text = MakeService("Japanese");
    UseTables(*text);
    EXPECT_EQ(text->FindChat("やあ"), "やあ！");
    EXPECT_EQ(text->FindName("主人公男"), "主人公");
    EXPECT_EQ(text->FindEvent("寿司屋開店！"), "寿司屋開店！");
    // UseTables puts this key into the chat table only. These finders give the key back, without
    // the exclamation mark of the chat text.
    EXPECT_EQ(text->FindDamage("やあ"), "やあ");
    EXPECT_EQ(text->FindDie("やあ"), "やあ");
    EXPECT_EQ(text->FindShop("やあ"), "やあ");
    EXPECT_EQ(text->FindAisatu("やあ"), "やあ");
}

TEST_F(LocalizeTest, TheLanguageStartsFromTheDeviceAndThenFromTheStore) {
    EXPECT_EQ(MakeService("French")->CurrentLanguage, "French");
    // Only one service can live at a time, so the old one has to be destroyed, and a frame run,
    // before the next is made.
    engine::Destroy(&Localize::Instance()->gameObject());
    Frames(1);

    Localize* text = MakeService("English");
    // ChangeLanguage also stores the choice, which assigning CurrentLanguage would not show. The
    // store is then restarted so that the value must come from what was saved.
    text->ChangeLanguage("Japanese");
    RestartStore();
    engine::Destroy(&text->gameObject());
    Frames(1);
    EXPECT_EQ(MakeService("English")->CurrentLanguage, "Japanese") << "the stored language wins over the device";
}

TEST_F(LocalizeTest, AStoredLanguageOfAnotherTypeCountsAsAbsent) {
    // A number sits where a text is expected. The service falls back to the device language and
    // logs one error that names the key.
    engine::SaveStore::Main().Save("CurrentLanguage", 7);
    EXPECT_EQ(MakeService("French")->CurrentLanguage, "French");
    EXPECT_EQ(LogLinesContaining(engine::LogLevel::Error, "\"CurrentLanguage\""), 1u);
}

TEST_F(LocalizeTest, ASecondServiceRemovesItself) {
    Localize* first = MakeService("English");
    engine::GameObject* second = engine_.CreateGameObject("Localize(Clone)");
    second->AddComponent<Localize>();
    Frames(1);
    // Only the component is removed. The object itself is still there to be asked, unlike the
    // second URLManager, which takes its object along.
    EXPECT_EQ(second->GetComponent<Localize>(), nullptr);
    EXPECT_EQ(Localize::Instance(), first);
}

TEST_F(LocalizeTest, TableRowsAreKeyEnglishJapaneseWithLineBreaksAndBadRowsAreReported) {
    std::vector<Localize::Word> rows;
    Localize::ParseTable("\xEF\xBB\xBF# comment\nA\tEn\tJa\r\n\nB\\nC\tOne\\nTwo\t\nbroken row\nD\ttoo\tmany\tcells\n",
                         "Text/test", rows);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Key, "A");
    EXPECT_EQ(rows[0].Japanese, "Ja");
    // A backslash followed by n in the file becomes a real line break, in keys as well as texts.
    EXPECT_EQ(rows[1].Key, "B\nC");
    EXPECT_EQ(rows[1].English, "One\nTwo");
    EXPECT_EQ(rows[1].Japanese, "");
    EXPECT_EQ(LogLinesContaining(engine::LogLevel::Error, "Text/test line 5"), 1u);
    EXPECT_EQ(LogLinesContaining(engine::LogLevel::Error, "Text/test line 6"), 1u);
    EXPECT_EQ(LogLinesContaining(engine::LogLevel::Error, "Text/test"), 2u) << "a leading byte-order mark is no row";
}

TEST_F(LocalizeTest, TheShippedTablesLoadWithoutErrors) {
    Localize* text = MakeService("Japanese");
    // The tables are loaded as the service is added, so problems would already be in the log.
    EXPECT_EQ(engine::Log::CountAtLeast(engine::LogLevel::Error), 0u);
    for (const auto* table : {&text->word, &text->chat, &text->Name, &text->Damage, &text->Die, &text->shop,
                              &text->Aisatu, &text->EventNotice}) {
        EXPECT_FALSE(table->empty());
        for (const auto& row : *table) {
            EXPECT_FALSE(row.English.empty()) << row.Key;
            EXPECT_FALSE(row.Japanese.empty()) << row.Key;
        }
    }
    EXPECT_EQ(text->FindEvent("\n9:00-21:00"), "\n9:00-21:00");
    text->CurrentLanguage = "English";
    // No RebuildIndexes is called here: loading the shipped tables must have built the indexes
    // itself.
    EXPECT_EQ(text->FindKey("セーブ完了"), "Saved.");
}

TEST_F(LocalizeTest, TheNameTableHasBothNamesForEveryCharacterAndASecondReadAppendsACopy) {
    // The rows are static and may be left over from an earlier test, which would spoil the counts
    // below.
    game::TSVReader::tsvDatas.clear();
    ASSERT_TRUE(game::TSVReader::TsvRead("Text/CharacterNameList"));
    ASSERT_EQ(game::TSVReader::tsvDatas.size(), 150u);
    for (const auto& row : game::TSVReader::tsvDatas) {
        ASSERT_EQ(row.size(), 2u);
        EXPECT_FALSE(row[0].empty());
        EXPECT_FALSE(row[1].empty());
    }
    // Kept as a copy, since the second read makes the table grow.
    const std::string firstEnglish = game::TSVReader::Cell(0, 0);
    ASSERT_TRUE(game::TSVReader::TsvRead("Text/CharacterNameList"));
    EXPECT_EQ(game::TSVReader::tsvDatas.size(), 300u);
    EXPECT_EQ(game::TSVReader::Cell(0, 0), firstEnglish) << "row ID - 1 keeps its meaning";
    // A row past the end gives an empty text and no failure; there are 300 rows here.
    EXPECT_EQ(game::TSVReader::Cell(1000, 0), "");
    EXPECT_FALSE(game::TSVReader::TsvRead("Text/NoSuchTable"));
    game::TSVReader::tsvDatas.clear();
}

TEST_F(LocalizeTest, TsvRowsKeepEmptyFields) {
    game::TSVReader::tsvDatas.clear();
    // The first row keeps the empty cell between its tabs and loses the carriage return. The
    // second begins with a tab, so its first cell is empty. Rows may differ in length, and the
    // final line break adds no third row.
    game::TSVReader::AppendRows("a\t\tc\r\n\tb\n");
    ASSERT_EQ(game::TSVReader::tsvDatas.size(), 2u);
    EXPECT_EQ(game::TSVReader::tsvDatas[0], (std::vector<std::string>{"a", "", "c"}));
    EXPECT_EQ(game::TSVReader::tsvDatas[1], (std::vector<std::string>{"", "b"}));
    game::TSVReader::tsvDatas.clear();
}

TEST_F(LocalizeTest, AnElementCreatedBeforeTheTextServiceFollowsTheDeviceLanguage) {
    engine_.system<engine::HostSystem>()->device().language = "Japanese";
    engine::GameObject* label = engine_.CreateGameObject("Label");
    // The object is switched off while it is put together, because the element picks its text when
    // it is activated and needs uiType and both strings by then.
    label->SetActive(false);
    label->AddComponent<engine::Text>();
    auto* ui = label->AddComponent<game::LocalizeUI>();
    ui->uiType = game::LocalizeUI::UiType::Text;
    ui->strJp = "はじめる";
    ui->strEng = "Start";
    label->SetActive(true);
    EXPECT_EQ(label->GetComponent<engine::Text>()->text, "はじめる");

    Localize* text = MakeService("Japanese");
    text->CurrentLanguage = "French";
    // A changed language does not reach an element that is already showing, so it is switched off
    // and on to make it choose again. The device still says Japanese, yet the service's French
    // leads to the English text.
    label->SetActive(false);
    label->SetActive(true);
    EXPECT_EQ(label->GetComponent<engine::Text>()->text, "Start") << "with the service, its language decides";
}

TEST_F(LocalizeTest, ObjectElementsShowExactlyOneOfTheirTwoObjects) {
    Localize* text = MakeService("English");
    engine::GameObject* jp = engine_.CreateGameObject("Jp");
    engine::GameObject* eng = engine_.CreateGameObject("Eng");
    engine::GameObject* holder = engine_.CreateGameObject("Holder");
    // Inactive during setup for the same reason: both objects must be assigned before the element
    // first chooses.
    holder->SetActive(false);
    auto* ui = holder->AddComponent<game::LocalizeUI>();
    ui->uiType = game::LocalizeUI::UiType::SceneObject;
    ui->objJp = engine::Ref<engine::GameObject>(jp);
    ui->objEng = engine::Ref<engine::GameObject>(eng);
    holder->SetActive(true);
    EXPECT_TRUE(eng->activeSelf());
    EXPECT_FALSE(jp->activeSelf());
    text->CurrentLanguage = "Japanese";
    // Applies the current language at once, without switching the holder off and on.
    ui->ChangeImage();
    EXPECT_FALSE(eng->activeSelf());
    EXPECT_TRUE(jp->activeSelf());
}

}  // namespace
