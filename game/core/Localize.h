#pragma once
// The text service: every text the game shows is written in its source form (as a rule the Japanese
// text itself) and looked up here in the language of play. Eight tables of key, English and Japanese
// rows, read from the tab-separated files under resources/Text/ when the service is created.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/core/SingletonComponent.h"

namespace game {

class Localize : public SingletonComponent<Localize> {
    KV_COMPONENT(Localize, SingletonComponent<Localize>)
public:
    struct Word {
        std::string Key;
        std::string English;
        std::string Japanese;
        static void Reflect(engine::RecordReflector<Word>& r);
    };

    static constexpr const char* kJapanese = "Japanese";
    static constexpr const char* kLanguageKey = "CurrentLanguage";

    static void Reflect(engine::Reflector<Localize>& r);

    // Reads the rows of a table text: key, English, Japanese, tab-separated; "\n" in a text is a line
    // break. Blank lines and lines starting with # are skipped; bad rows are reported with `source`.
    static void ParseTable(std::string_view text, std::string_view source, std::vector<Word>& out);

    void Awake() override;

    std::string FindKey(std::string_view key) const { return Find(word, wordIndex_, key); }
    std::string FindChat(std::string_view key) const;
    std::string FindName(std::string_view key) const { return Find(Name, nameIndex_, key); }
    std::string FindDamage(std::string_view key) const { return Find(Damage, damageIndex_, key); }
    std::string FindDie(std::string_view key) const { return Find(Die, dieIndex_, key); }
    std::string FindShop(std::string_view key) const { return Find(shop, shopIndex_, key); }
    std::string FindAisatu(std::string_view key) const { return Find(Aisatu, aisatuIndex_, key); }
    std::string FindEvent(std::string_view key) const { return Find(EventNotice, eventIndex_, key); }

    bool IsJapanese() const { return CurrentLanguage == kJapanese; }
    void ChangeLanguage(const std::string& langstr);
    void SaveCurrentLanguage();
    void LoadCurrentLanguage();
    // Reads the eight tables from resources/Text/ and indexes them (also after editing a table).
    void LoadTables();
    void RebuildIndexes();

    std::string CurrentLanguage = "English";
    std::vector<Word> word;
    std::vector<Word> chat;
    std::vector<Word> Name;
    std::vector<Word> Damage;
    std::vector<Word> Die;
    std::vector<Word> shop;
    std::vector<Word> Aisatu;
    std::vector<Word> EventNotice;

private:
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // Key to the first row that holds it.
    using Index = std::unordered_map<std::string, size_t, KeyHash, std::equal_to<>>;

    static void BuildIndex(const std::vector<Word>& table, Index& index);
    const Word* FindRow(const std::vector<Word>& table, const Index& index, std::string_view key) const;
    std::string Find(const std::vector<Word>& table, const Index& index, std::string_view key) const;

    Index wordIndex_, chatIndex_, nameIndex_, damageIndex_, dieIndex_, shopIndex_, aisatuIndex_, eventIndex_;
};

}  // namespace game
