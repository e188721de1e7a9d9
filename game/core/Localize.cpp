/*
 * Parses tab-separated files into tables and answers lookups by key in the current language. Awake
 * settles the language first, then LoadTables fills the tables and has RebuildIndexes map keys to
 * row numbers. The lookups go through Find and FindRow, and fall back to the key itself, so a
 * missing translation still shows some text. Indexes hold row positions, so RebuildIndexes must
 * follow a change to a table's keys or row order.
 */
#include "game/core/Localize.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/host/Application.h"
#include "game/core/StoredSetting.h"

namespace game {

KV_REGISTER_COMPONENT(Localize);

namespace {

// Splitting on '\n' leaves the '\r' of a CRLF line end behind; kept, it would become part of the
// last cell, the Japanese text.
std::string_view StripCarriageReturn(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

// "\n" is a line break, "\t" a tab and "\\" a backslash; anything else stays as written.
std::string Unescape(std::string_view cell) {
    std::string out;
    out.reserve(cell.size());
    for (size_t i = 0; i < cell.size(); ++i) {
        // A backslash that ends the cell has nothing to escape and is copied like any other
        // character.
        if (cell[i] != '\\' || i + 1 == cell.size()) {
            out += cell[i];
            continue;
        }
        const char next = cell[i + 1];
        if (next == 'n') {
            out += '\n';
        } else if (next == 't') {
            out += '\t';
        } else if (next == '\\') {
            out += '\\';
        } else {
            // Writes only the backslash and skips the extra step below, so the next round copies
            // the character after it: "\q" stays "\q".
            out += cell[i];
            continue;
        }
        ++i;
    }
    return out;
}

// Empty cells are kept, so the number of cells is the number of tabs plus one: "a", tab, tab, "b"
// gives "a", "" and "b". The views point into the text of `line` and must not outlive it.
void SplitTabs(std::string_view line, std::vector<std::string_view>& cells) {
    cells.clear();
    size_t start = 0;
    while (true) {
        const size_t tab = line.find('\t', start);
        cells.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) return;
        start = tab + 1;
    }
}

}  // namespace

void Localize::Word::Reflect(engine::RecordReflector<Word>& r) {
    r.field("Key", &Word::Key).field("English", &Word::English).field("Japanese", &Word::Japanese);
}

void Localize::Reflect(engine::Reflector<Localize>& r) {
    r.field("CurrentLanguage", &Localize::CurrentLanguage)
        .field("word", &Localize::word)
        .field("chat", &Localize::chat)
        .field("Name", &Localize::Name)
        .field("Damage", &Localize::Damage)
        .field("Die", &Localize::Die)
        .field("shop", &Localize::shop)
        .field("Aisatu", &Localize::Aisatu)
        .field("EventNotice", &Localize::EventNotice)
        .method("ChangeLanguage", &Localize::ChangeLanguage)
        .method("SaveCurrentLanguage", &Localize::SaveCurrentLanguage)
        .method("LoadCurrentLanguage", &Localize::LoadCurrentLanguage)
        .method("LoadTables", &Localize::LoadTables)
        .method("RebuildIndexes", &Localize::RebuildIndexes);
}

void Localize::ParseTable(std::string_view text, std::string_view source, std::vector<Word>& out) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a byte-order mark some editors write
    std::vector<std::string_view> cells;
    size_t lineNo = 0;
    while (!text.empty()) {
        const size_t nl = text.find('\n');
        // On a last line without '\n', nl is npos and substr takes all that is left.
        const std::string_view line = StripCarriageReturn(text.substr(0, nl));
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
        ++lineNo;
        if (line.empty() || line.front() == '#') continue;
        // Cells are split before they are unescaped, so a written "\t" becomes a tab inside its
        // cell and not a column border.
        SplitTabs(line, cells);
        if (cells.size() != 3 || cells[0].empty()) {
            engine::LogError("{} line {}: expected key, English and Japanese separated by tabs", source, lineNo);
            continue;
        }
        out.push_back({Unescape(cells[0]), Unescape(cells[1]), Unescape(cells[2])});
    }
}

void Localize::Awake() {
    SingletonComponent<Localize>::Awake();
    // A second copy leaves before it reads any setting or file.
    if (!isInstance()) {
        engine::Destroy(this);
        return;
    }
    // The device's language goes in first, as the value to keep when no stored choice replaces it.
    CurrentLanguage = engine::Application::systemLanguage();
    LoadCurrentLanguage();
    LoadTables();
}

void Localize::LoadTables() {
    struct Table {
        const char* file;
        std::vector<Word>* rows;
    };
    const Table tables[] = {{"word", &word}, {"chat", &chat}, {"Name", &Name},     {"Damage", &Damage},
                            {"Die", &Die},   {"shop", &shop}, {"Aisatu", &Aisatu}, {"EventNotice", &EventNotice}};
    for (const Table& t : tables) {
        const std::string path = std::string("Text/") + t.file;
        std::string text;
        if (!engine::Resources::LoadText(path, text)) {
            // A table authored on the template itself is kept as it is.
            if (t.rows->empty()) engine::LogWarning("Localize: text table {} not found", path);
            continue;
        }
        // Cleared only once the file has been read, so a missing file leaves the old rows in
        // place. ParseTable appends, so without this a reload would double the table.
        t.rows->clear();
        ParseTable(text, path, *t.rows);
        if (t.rows->empty()) engine::LogError("Localize: text table {} holds no rows", path);
    }
    // Runs after the loop for all tables, so rows kept from the template are indexed too.
    RebuildIndexes();
}

void Localize::BuildIndex(const std::vector<Word>& table, Index& index) {
    index.clear();
    index.reserve(table.size());
    for (size_t i = 0; i < table.size(); ++i) index.emplace(table[i].Key, i);  // the first row of a key wins
}

void Localize::RebuildIndexes() {
    BuildIndex(word, wordIndex_);
    BuildIndex(chat, chatIndex_);
    BuildIndex(Name, nameIndex_);
    BuildIndex(Damage, damageIndex_);
    BuildIndex(Die, dieIndex_);
    BuildIndex(shop, shopIndex_);
    BuildIndex(Aisatu, aisatuIndex_);
    BuildIndex(EventNotice, eventIndex_);
}

// A hit in the index counts only if the row at that position still holds the key. A miss ends the
// search when index and table are the same size; otherwise the rows are scanned. Duplicate keys
// make the index smaller: rows a, a, b give two entries, so looking up c scans all three rows. The
// returned pointer is good only until the table changes.
const Localize::Word* Localize::FindRow(const std::vector<Word>& table, const Index& index,
                                        std::string_view key) const {
    auto it = index.find(key);
    if (it != index.end() && it->second < table.size() && table[it->second].Key == key) return &table[it->second];
    // The table was changed without a new index (a runner `set`): search it from the top.
    if (index.size() == table.size() && it == index.end()) return nullptr;
    for (const Word& row : table)
        if (row.Key == key) return &row;
    return nullptr;
}

// An empty key gives an empty string; an unknown key or an empty translation gives the key back.
// Every language other than Japanese reads the English column.
std::string Localize::Find(const std::vector<Word>& table, const Index& index, std::string_view key) const {
    if (key.empty()) return {};
    const Word* row = FindRow(table, index, key);
    if (!row) return std::string(key);
    const std::string& text = IsJapanese() ? row->Japanese : row->English;
    return text.empty() ? std::string(key) : text;
}

std::string Localize::FindChat(std::string_view key) const {
    // Logs the Japanese text whatever the language of play, and only for a key that has a row.
    if (const Word* row = key.empty() ? nullptr : FindRow(chat, chatIndex_, key)) engine::LogInfo("{}", row->Japanese);
    return Find(chat, chatIndex_, key);
}

// Stores the choice at once but notifies no screen element; a LocalizeUI shows the new language at
// its next ChangeImage.
void Localize::ChangeLanguage(const std::string& langstr) {
    CurrentLanguage = langstr;
    SaveCurrentLanguage();
}

void Localize::SaveCurrentLanguage() {
    StoredSetting::Save(kLanguageKey, CurrentLanguage);
}

void Localize::LoadCurrentLanguage() {
    StoredSetting::LoadValid(kLanguageKey, CurrentLanguage, [](const std::string& s) { return !s.empty(); });
}

}  // namespace game
