/*
 * Finds files in the resources folder by a lower-case path without extension, and turns JSON ones
 * into template objects that are kept for reuse. The first lookup walks the folder and fills an
 * index, which serves later lookups until Rescan() marks it stale. Load() goes from the template
 * cache to the index, then through parsing to SceneBuilder, and notes the path under the object's
 * slot so that PathOf() can give it back. The functions share one ResourceState, created on first
 * use.
 */
#include "engine/core/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/SceneBuilder.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

#ifndef KV_ASSETS_DIR
#define KV_ASSETS_DIR "assets"
#endif

struct ResourceState {
    std::string root;
    bool indexed = false;
    // lower-case path without extension -> files (one per extension)
    std::map<std::string, std::vector<fs::path>> files;
    // Normalized path to the handle of the built object. The handle does not keep the object
    // alive, so Load() resolves it before use.
    std::unordered_map<std::string, RefBase> templates;
    std::unordered_map<uint32_t, std::string> templatePaths;
};

ResourceState& State() {
    static ResourceState s;
    // A non-empty KV_ASSETS variable wins over the built-in folder. An empty root counts as not
    // chosen yet, so setting "" brings this choice back.
    if (s.root.empty()) {
        const char* env = std::getenv("KV_ASSETS");
        s.root = env && *env ? env : KV_ASSETS_DIR;
    }
    return s;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Index keys and requested paths both pass through here, so they compare equal: "\Units\Tank/"
// becomes "units/tank".
std::string Normalize(std::string_view path) {
    std::string p = Lower(path);
    std::replace(p.begin(), p.end(), '\\', '/');
    while (!p.empty() && p.front() == '/') p.erase(p.begin());
    while (!p.empty() && p.back() == '/') p.pop_back();
    return p;
}

void Index() {
    ResourceState& s = State();
    if (s.indexed) return;
    // Set before the walk, so a missing folder counts as an empty index and is not looked for
    // again until Rescan().
    s.indexed = true;
    s.files.clear();
    fs::path base = fs::path(s.root) / "resources";
    std::error_code ec;
    if (!fs::is_directory(base, ec)) return;
    for (auto it = fs::recursive_directory_iterator(base, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        fs::path rel = fs::relative(it->path(), base, ec);
        // The stem drops the last extension only: "Text/Names.v2.txt" gets the key
        // "text/names.v2". Files that differ just in case or extension share a key.
        std::string key = Normalize((rel.parent_path() / rel.stem()).generic_string());
        s.files[key].push_back(it->path());
    }
}

// The order of extensions decides which file wins, not the order on disk. They must be lower case
// and start with the dot. The pointer leads into the index and must not be kept across a rebuild
// of it.
const fs::path* FindFile(std::string_view path, std::initializer_list<const char*> extensions) {
    Index();
    auto& files = State().files;
    auto it = files.find(Normalize(path));
    if (it == files.end()) return nullptr;
    for (const char* ext : extensions)
        for (const auto& f : it->second)
            if (Lower(f.extension().string()) == ext) return &f;
    return nullptr;
}

bool ReadFile(const fs::path& p, std::string& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

}  // namespace

const std::string& Resources::AssetRoot() { return State().root; }

void Resources::SetAssetRoot(std::string root) {
    State().root = std::move(root);
    Rescan();
}

// Objects already built are not destroyed, just forgotten: the next Load() of a path builds a new
// template, and PathOf() on an old one falls back to its name.
void Resources::Rescan() {
    ResourceState& s = State();
    s.indexed = false;
    s.templates.clear();
    s.templatePaths.clear();
}

bool Resources::ReadAssetFile(std::string_view relative, std::string& out) {
    std::string rel(relative);
    // Content stays below the asset root: no parent steps, no absolute or drive paths.
    if (rel.empty() || rel.find("..") != std::string::npos || rel.front() == '/' || rel.front() == '\\' ||
        rel.find(':') != std::string::npos || rel.find('\0') != std::string::npos)
        return false;
    return ReadFile(fs::path(AssetRoot()) / rel, out);
}

GameObject* Resources::Load(std::string_view path) {
    ResourceState& s = State();
    std::string key = Normalize(path);
    auto cached = s.templates.find(key);
    if (cached != s.templates.end()) {
        if (auto* go = static_cast<GameObject*>(cached->second.resolve())) return go;
        // The template was destroyed since it was cached, so the stale entry goes and the file is
        // read again.
        s.templates.erase(cached);
    }
    const fs::path* file = FindFile(path, {".json"});
    if (!file) return nullptr;
    std::string text;
    if (!ReadFile(*file, text)) {
        LogError("template \"{}\" cannot be read from {}", path, file->string());
        return nullptr;
    }
    Value content;
    std::string error;
    if (!Value::Parse(text, content, error)) {
        LogError("template \"{}\" ({}): {}", path, file->string(), error);
        return nullptr;
    }
    // A template file holds one object, or a scene-like {"objects": [root]}.
    const Value* object = &content;
    if (content.has("objects")) {
        const Value& objects = content.get("objects");
        if (!objects.isArray() || objects.size() == 0) {
            LogError("template \"{}\" ({}) holds no object", path, file->string());
            return nullptr;
        }
        object = &objects[0];
    }
    GameObject* go = SceneBuilder::BuildObject(Engine::Get().scenes().templates(), *object, file->string());
    if (!go) return nullptr;
    // Stored after a successful build only, so a failed load is tried again on the next call.
    s.templates[key] = go->handle();
    s.templatePaths[go->handle().slot] = std::string(path);
    return go;
}

void Resources::List(std::string_view folder, std::vector<std::string>& out) {
    Index();
    std::string prefix = Normalize(folder);
    if (!prefix.empty()) prefix += "/";
    for (const auto& [key, files] : State().files) {
        // For "Units" the prefix is "units/": "units/tank" is listed, "units/old/tank" has a
        // further slash and is skipped, and "unitsold/tank" fails the prefix. An empty folder
        // gives an empty prefix and lists the top level.
        if (key.compare(0, prefix.size(), prefix) != 0) continue;
        if (key.find('/', prefix.size()) != std::string::npos) continue;
        // The file's own spelling, as authored.
        fs::path base = fs::path(State().root) / "resources";
        std::error_code ec;
        // Files that share a key give one entry, spelled like the first one indexed.
        fs::path rel = fs::relative(files.front(), base, ec);
        out.push_back((rel.parent_path() / rel.stem()).generic_string());
    }
}

void Resources::LoadAll(std::string_view folder, std::vector<GameObject*>& out) {
    std::vector<std::string> paths;
    List(folder, paths);
    for (const auto& p : paths) {
        // Text assets in the same folder are passed over here without a log line.
        if (!FindFile(p, {".json"})) continue;
        if (GameObject* go = Load(p)) out.push_back(go);
    }
}

bool Resources::LoadText(std::string_view path, std::string& out) {
    // With both a .txt and a .json under one path, the .txt is read, because it comes first in
    // this list.
    const fs::path* file = FindFile(path, {".txt", ".tsv", ".csv", ".bytes", ".json"});
    return file && ReadFile(*file, out);
}

std::string Resources::PathOf(const GameObject& templateRoot) {
    auto& m = State().templatePaths;
    auto it = m.find(templateRoot.handle().slot);
    // An object with no recorded path gives its own name.
    return it == m.end() ? templateRoot.name() : it->second;
}

}  // namespace engine
