/*
 * Loads greeting keys from a tab-separated table into fixed grids and picks one by the speaker's
 * sex. Awake publishes the singleton and fills the grids through ParseGrids; the two getters then
 * read them through Cell, which turns an index outside the grid into an empty string. A missing
 * table is logged and leaves the grids empty, so the getters return empty strings.
 */
#include "game/conversation/ChatManager.h"

#include "engine/core/Log.h"
#include "engine/core/ParseNumber.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "game/core/SystemManager.h"

namespace game {

KV_REGISTER_COMPONENT(ChatManager);

namespace {

constexpr const char* kGridTable = "Conversation/ChatManager";
// Seconds since midnight: 12 * 3600.
constexpr float kNoon = 43200;

bool ParseIndex(std::string_view word, int limit, int& out) {
    return engine::ParseWhole(word, out) && out >= 0 && out < limit;
}

}  // namespace

void ChatManager::Reflect(engine::Reflector<ChatManager>&) {}

void ChatManager::Awake() {
    instance = engine::Ref<ChatManager>(this);
    std::string text;
    if (!engine::Resources::LoadText(kGridTable, text)) {
        engine::LogError("ChatManager: table {} not found", kGridTable);
        return;
    }
    ParseGrids(text);
}

void ChatManager::OnDestroy() {
    // Cleared only while it still points here, so destroying an old manager does not drop a newer
    // one.
    if (instance.get() == this) instance = nullptr;
}

// The line "CatSee, 2, 1, text", with tabs for the commas, fills str_CatSee[2][1]. A bad line is
// logged and skipped, a repeated cell takes the later text, and cells not named keep their value.
void ChatManager::ParseGrids(const std::string& text) {
    size_t start = 0;
    int lineNo = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + start, end - start);
        start = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line[0] == '#') continue;
        const size_t t1 = line.find('\t');
        const size_t t2 = t1 == std::string_view::npos ? t1 : line.find('\t', t1 + 1);
        const size_t t3 = t2 == std::string_view::npos ? t2 : line.find('\t', t2 + 1);
        int row = 0;
        int column = 0;
        const std::string_view name = line.substr(0, t1);
        Grid* grid = name == "CatSee" ? &str_CatSee : name == "ChildSee" ? &str_ChildSee : nullptr;
        // The t3 test must come first: it stops the substr calls from using offsets of tabs that
        // were not found.
        if (t3 == std::string_view::npos || !grid || !ParseIndex(line.substr(t1 + 1, t2 - t1 - 1), kRows, row) ||
            !ParseIndex(line.substr(t2 + 1, t3 - t2 - 1), kColumns, column)) {
            engine::LogError("ChatManager: line {} of the greeting table is not grid, row, column, text", lineNo);
            continue;
        }
        (*grid)[static_cast<size_t>(row)][static_cast<size_t>(column)] = std::string(line.substr(t3 + 1));
    }
}

const std::string& ChatManager::Cell(const Grid& grid, int row, int column) {
    static const std::string kNone;
    if (row < 0 || row >= kRows || column < 0 || column >= kColumns) return kNone;
    return grid[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

std::string ChatManager::GetAisatuCat(int sex, int, int, int) const {
    if (engine::Random::Range(0, 2) == 0) return Cell(str_CatSee, 0, 0);
    if (sex == 0) return Cell(str_CatSee, 1, 0);
    if (sex == 1) {
        const SystemManager* world = SystemManager::Instance();
        // Exactly noon still counts as morning and takes column 0.
        return Cell(str_CatSee, 2, world && world->GameTime > kNoon ? 1 : 0);
    }
    return Cell(str_CatSee, sex + 1, 0);
}

std::string ChatManager::GetAisatuChild(int sex, int, int, int) const {
    if (engine::Random::Range(0, 2) == 0) return Cell(str_ChildSee, 0, 0);
    // Row 0 is shared by both sexes, hence the shift by one: sex 0 reads row 1.
    return Cell(str_ChildSee, sex + 1, 0);
}

}  // namespace game
