#pragma once
// The words of one script line: what the runner's commands are read from, kept apart from running them.
#include <string>
#include <vector>

namespace app {

// The line without its comment: '#' starts one, except inside "double quotes".
std::string StripComment(const std::string& line);

// Splits a command line into words; "double quotes" keep spaces. `rest` gets the raw text after
// the first `restAfter` words (for JSON arguments); `unclosed` is set when a quoted word runs to the end.
std::vector<std::string> SplitWords(const std::string& line, size_t restAfter, std::string* rest,
                                    bool* unclosed = nullptr);

}  // namespace app
