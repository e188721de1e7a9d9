#pragma once
// The cells of the game's tab-separated data tables: a line split at a separator, and a cell that
// lists whole numbers ("0,2,3") or stands for any ("*").
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ParseNumber.h"

namespace game::TableCells {

inline std::vector<std::string_view> Split(std::string_view line, char sep) {
    std::vector<std::string_view> out;
    size_t start = 0;
    while (start <= line.size()) {
        const size_t end = std::min(line.find(sep, start), line.size());
        out.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// "*" gives an empty list (any number); otherwise the numbers, each 0 or more. False on anything else.
inline bool ParseNumbers(std::string_view cell, std::vector<int>& out) {
    out.clear();
    if (cell == "*") return true;
    for (std::string_view word : Split(cell, ',')) {
        int n = 0;
        if (!engine::ParseWhole(std::string(word), n) || n < 0) return false;
        out.push_back(n);
    }
    return !out.empty();
}

// Calls row(lineNo, cells) for each line of a table's text that is not empty or a "#" comment, the
// cells split at tabs (a Windows line end dropped).
template <typename Row>
void ForEachRow(std::string_view text, Row&& row) {
    int lineNo = 0;
    for (std::string_view line : Split(text, '\n')) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        row(lineNo, Split(line, '\t'));
    }
}

}  // namespace game::TableCells
