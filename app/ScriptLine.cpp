/*
 * Turns one raw script line into words. StripComment runs first and drops the comment; SplitWords
 * then walks what is left once, and can hand back the tail unsplit for arguments whose quotes and
 * spaces matter.
 */
#include "app/ScriptLine.h"

#include <cctype>

namespace app {

std::string StripComment(const std::string& line) {
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') quoted = !quoted;
        if (line[i] == '#' && !quoted) return line.substr(0, i);
    }
    return line;
}

std::vector<std::string> SplitWords(const std::string& line, size_t restAfter, std::string* rest, bool* unclosed) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i >= line.size()) break;
        // Checked before a word is read, so the tail keeps its quotes. With fewer words than
        // restAfter, or nothing after them, *rest is left as the caller passed it.
        if (rest && words.size() == restAfter) {
            *rest = line.substr(i);
            while (!rest->empty() && std::isspace(static_cast<unsigned char>(rest->back()))) rest->pop_back();
            return words;
        }
        std::string w;
        if (line[i] == '"') {
            ++i;
            while (i < line.size() && line[i] != '"') w += line[i++];
            if (i >= line.size() && unclosed) *unclosed = true;
            ++i;
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) w += line[i++];
        }
        words.push_back(w);
    }
    return words;
}

}  // namespace app
