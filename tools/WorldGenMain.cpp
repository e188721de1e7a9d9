// kvworldgen: writes assets/scenes/wkarstvale.json from tools/world/, or checks that the committed
// file is what the sources give.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "tools/WorldGen.h"

namespace {

const char* kUsage =
    "usage: kvworldgen [--sources DIR] [--assets DIR] (--out FILE | --compare FILE)\n"
    "  --out FILE      writes the world scene\n"
    "  --compare FILE  exits with 1 when FILE differs from what the sources give\n";

// Reads in binary so that no newline translation alters the bytes main compares. An empty file
// still returns true with empty text, and when the file cannot be opened out keeps its old value.
bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream text;
    text << in.rdbuf();
    out = text.str();
    return true;
}

}  // namespace

// Exit codes: 0 for written or identical, 1 for a failed generation, read or write or for a
// difference, 2 for a bad command line.
int main(int argc, char** argv) {
    std::string sources = KV_SOURCE_DIR "/tools/world";
    std::string assets = KV_SOURCE_DIR "/assets";
    std::string out;
    std::string compare;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Each option takes a value, so a lone last argument is rejected before its name is
        // checked: "--help" alone reports that it needs a value.
        if (i + 1 >= argc) {
            std::cerr << "kvworldgen: " << a << " needs a value\n" << kUsage;
            return 2;
        }
        // Steps past the value here, so the loop's own ++i lands on the next option. A repeated
        // option keeps its last value.
        const std::string v = argv[++i];
        if (a == "--sources") {
            sources = v;
        } else if (a == "--assets") {
            assets = v;
        } else if (a == "--out") {
            out = v;
        } else if (a == "--compare") {
            compare = v;
        } else {
            std::cerr << "kvworldgen: unknown option " << a << "\n" << kUsage;
            return 2;
        }
    }
    // Equal means both are missing or both are given; exactly one mode must be chosen. An empty
    // value counts as missing.
    if (out.empty() == compare.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    tools::WorldGen gen;
    if (!gen.Generate(sources, assets)) {
        for (const std::string& e : gen.errors()) std::cerr << "kvworldgen: " << e << "\n";
        return 1;
    }
    const std::string text = gen.SceneText();
    if (!compare.empty()) {
        std::string committed;
        if (!ReadFile(compare, committed)) {
            std::cerr << "kvworldgen: cannot read " << compare << "\n";
            return 1;
        }
        // The match is byte for byte, so even a changed line ending counts as a difference.
        if (committed == text) return 0;
        std::cerr << "kvworldgen: " << compare << " differs from what tools/world gives; run kvworldgen --out\n";
        return 1;
    }
    // Opening truncates the target, so it waits until generation has succeeded; a failed run
    // leaves the old scene intact. Binary mode matches ReadFile.
    std::ofstream f(out, std::ios::binary);
    if (!f || !(f << text)) {
        std::cerr << "kvworldgen: cannot write " << out << "\n";
        return 1;
    }
    return 0;
}
