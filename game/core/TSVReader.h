#pragma once
// Reads tab-separated text resources into one static list of rows (the character-name table: row
// = character ID - 1, column 0 English, column 1 Japanese).
#include <string>
#include <string_view>
#include <vector>

namespace game {

class TSVReader {
public:
    // Appends every line of the text resource as a row of fields (empty fields kept). The list is
    // never cleared, so a second read appends a second copy and row ID - 1 keeps its meaning.
    // False (and an error) when the resource is missing.
    static bool TsvRead(std::string_view tsvName);
    // Splits text into rows the same way.
    static void AppendRows(std::string_view text);
    // The field of a row, or empty when the row or column does not exist.
    static const std::string& Cell(size_t row, size_t column);

    static inline std::vector<std::vector<std::string>> tsvDatas;
};

}  // namespace game
