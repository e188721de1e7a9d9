/*
 * Splits tab-separated text into rows of owned strings and keeps them in one static list that Cell
 * reads by row and column. TsvRead loads a resource and hands its text to AppendRows, which can
 * also be called directly.
 */
#include "game/core/TSVReader.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace game {

namespace {
// Cell returns a reference, so the empty answer needs an object that outlives the call.
const std::string kNoCell;
}

bool TSVReader::TsvRead(std::string_view tsvName) {
    std::string text;
    if (!engine::Resources::LoadText(tsvName, text)) {
        engine::LogError("TSVReader: no text resource \"{}\"", tsvName);
        return false;
    }
    AppendRows(text);
    return true;
}

void TSVReader::AppendRows(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a byte-order mark some editors write
    // A final line break adds no row, but a blank line inside the text adds a row with one empty
    // field, which keeps later row numbers in step with the lines.
    while (!text.empty()) {
        const size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::vector<std::string> row;
        size_t start = 0;
        while (true) {
            const size_t tab = line.find('\t', start);
            // "a\t\tb" gives "a", "" and "b".
            row.emplace_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
            if (tab == std::string_view::npos) break;
            start = tab + 1;
        }
        tsvDatas.push_back(std::move(row));
    }
}

const std::string& TSVReader::Cell(size_t row, size_t column) {
    if (row >= tsvDatas.size() || column >= tsvDatas[row].size()) return kNoCell;
    return tsvDatas[row][column];
}

}  // namespace game
