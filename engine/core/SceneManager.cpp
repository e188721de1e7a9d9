/*
 * Keeps the list of loaded scenes with one active index, plus a persistent and a template scene
 * that live as long as the manager. A name is resolved to a file through a registry read on first
 * use; LoadScene and LoadSceneAsync only store a request, and ProcessPending carries it out.
 * Synchronous, asynchronous and text loads all meet in finishLoad, which takes content already
 * parsed, so a read or parse error leaves the loaded scenes as they were. The active index must
 * point into the list whenever active() is called.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneBuilder.h"

namespace engine {

SceneManager::SceneManager() {
    persistent_.reset(makeScene("DontDestroyOnLoad", Scene::Kind::Persistent));
    templates_.reset(makeScene("Templates", Scene::Kind::Templates));
    scenes_.emplace_back(makeScene("Untitled", Scene::Kind::Normal));
    scenes_.back()->loaded_ = true;
}

// Objects are destroyed through the engine while their Scene still exists; the member pointers
// free the scenes only after this body.
SceneManager::~SceneManager() {
    Engine& e = Engine::Get();
    for (auto& s : scenes_) e.DestroySceneObjects(*s);
    e.DestroySceneObjects(*persistent_);
    e.DestroySceneObjects(*templates_);
}

// Returns an owning raw pointer that the caller must put into a unique_ptr. Handles count up from
// 1, so the constructor's three scenes get 1, 2 and 3.
Scene* SceneManager::makeScene(std::string name, Scene::Kind kind) {
    auto* s = new Scene();
    s->name_ = std::move(name);
    s->kind_ = kind;
    s->handle_ = nextHandle_++;
    s->loaded_ = true;
    return s;
}

SceneManager& SceneManager::Get() { return Engine::Get().scenes(); }

void SceneManager::readRegistry() {
    if (registryRead_) return;
    // Set before reading, so a missing or malformed list is tried once and not again on each
    // lookup.
    registryRead_ = true;
    std::string text;
    if (!Resources::ReadAssetFile("scenes/scenes.json", text)) return;
    Value v;
    std::string error;
    if (!Value::Parse(text, v, error)) {
        LogError("scenes/scenes.json: {}", error);
        return;
    }
    for (const auto& [name, file] : v.get("scenes").members())
        if (file.isString()) registry_.emplace_back(name, file.asString());
}

void SceneManager::RegisterScene(std::string name, std::string file) {
    // The list is read first so that a registration replaces the file of an entry already there,
    // the one FileOf finds first.
    readRegistry();
    for (auto& [n, f] : registry_) {
        if (n == name) {
            f = std::move(file);
            return;
        }
    }
    registry_.emplace_back(std::move(name), std::move(file));
}

std::string SceneManager::FileOf(std::string_view name) const {
    const_cast<SceneManager*>(this)->readRegistry();
    for (const auto& [n, f] : registry_)
        if (n == name) return f;
    // A scene not in the list may still be a file of its own name beside the others.
    if (name.empty() || name.find_first_of("/\\") != std::string_view::npos || name.find("..") != std::string_view::npos)
        return {};
    // "Town" becomes "Town.json"; the result is relative to scenes/ and is returned only if the
    // file can be read.
    std::string file = std::string(name) + ".json";
    std::string text;
    if (Resources::ReadAssetFile("scenes/" + file, text)) return file;
    return {};
}

bool SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    SceneManager& sm = Get();
    if (sm.FileOf(name).empty()) {
        LogError("scene \"{}\" is not in the scene list", name);
        return false;
    }
    // There is one slot: a second request before ProcessPending replaces the first.
    sm.pending_ = Pending{std::string(name), mode};
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    SceneManager& sm = Get();
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName_ = std::string(name);
    op->additive_ = mode == LoadSceneMode::Additive;
    op->file_ = sm.FileOf(name);
    // A failed lookup still returns an operation, already done and failed, so callers get no null;
    // it is not queued.
    if (op->file_.empty()) {
        LogError("scene \"{}\" is not in the scene list", name);
        op->failed_ = true;
        op->done_ = true;
        return op;
    }
    sm.async_.push_back(op);
    return op;
}

bool SceneManager::UnloadScene(std::string_view name) {
    SceneManager& sm = Get();
    // Checked before the name, because active() needs at least one scene in the list. The unload
    // runs at once, not at the frame end, and takes the first scene of that name.
    if (sm.scenes_.size() <= 1) {
        LogError("the last loaded scene cannot be unloaded");
        return false;
    }
    for (auto& s : sm.scenes_) {
        if (s->name_ != name) continue;
        sm.unload(*s);
        return true;
    }
    return false;
}

Scene& SceneManager::GetActiveScene() { return Get().active(); }

Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (auto& s : Get().scenes_)
        if (s->name_ == name) return s.get();
    return nullptr;
}

bool SceneManager::SetActiveScene(Scene& scene) {
    auto& list = Get().scenes_;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == &scene) {
            Get().activeIndex_ = i;
            return true;
        }
    }
    return false;
}

void SceneManager::DontDestroyOnLoad(GameObject& go) { Engine::Get().DontDestroyOnLoad(go); }

void SceneManager::LiveScenes(std::vector<Scene*>& out) const {
    for (const auto& s : scenes_) out.push_back(s.get());
    out.push_back(persistent_.get());
}

namespace {
bool ReadSceneFile(const std::string& file, Value& content) {
    std::string text;
    if (!Resources::ReadAssetFile("scenes/" + file, text)) {
        LogError("scene file scenes/{} cannot be read", file);
        return false;
    }
    std::string error;
    if (!Value::Parse(text, content, error)) {
        LogError("scene file scenes/{}: {}", file, error);
        return false;
    }
    return true;
}
}  // namespace

void SceneManager::unload(Scene& scene) {
    Engine& e = Engine::Get();
    // Sent while the objects still exist; the erase below then frees the scene, and the reference
    // is dead from there on.
    e.NotifySceneUnloading(scene);
    e.DestroySceneObjects(scene);
    for (size_t i = 0; i < scenes_.size(); ++i) {
        if (scenes_[i].get() != &scene) continue;
        scenes_.erase(scenes_.begin() + static_cast<std::ptrdiff_t>(i));
        if (activeIndex_ >= scenes_.size() || activeIndex_ == i) activeIndex_ = 0;
        else if (activeIndex_ > i) --activeIndex_;
        return;
    }
}

// Leaves the list empty, so active() has nothing to return until finishLoad adds the new scene.
void SceneManager::unloadAllNormal() {
    while (!scenes_.empty()) {
        Scene& s = *scenes_.back();
        Engine& e = Engine::Get();
        e.NotifySceneUnloading(s);
        e.DestroySceneObjects(s);
        scenes_.pop_back();
    }
    activeIndex_ = 0;
}

Scene* SceneManager::finishLoad(std::string_view name, const std::string& file, const Value& content,
                                LoadSceneMode mode) {
    if (mode == LoadSceneMode::Single) unloadAllNormal();
    Scene* scene = makeScene(std::string(name), Scene::Kind::Normal);
    scene->path_ = file;
    for (const auto& [k, v] : content.members())
        if (k != "name" && k != "objects") scene->sections_.set(k, v);
    // Listed, and for a single load made active, before Build, since Build can run hooks that ask
    // for the active scene or look this one up by name. An additive load keeps the active index.
    scenes_.emplace_back(scene);
    if (mode == LoadSceneMode::Single) activeIndex_ = scenes_.size() - 1;
    SceneBuilder::Build(*scene, content, file);
    Engine::Get().NotifySceneLoaded(*scene);
    return scene;
}

Scene* SceneManager::LoadFromText(std::string_view text, std::string_view name, LoadSceneMode mode) {
    Value content;
    std::string error;
    if (!Value::Parse(text, content, error)) {
        LogError("scene \"{}\": {}", name, error);
        return nullptr;
    }
    return finishLoad(name, std::string(name), content, mode);
}

Scene* SceneManager::LoadNow(std::string_view name, LoadSceneMode mode) {
    std::string file = FileOf(name);
    if (file.empty()) {
        LogError("scene \"{}\" is not in the scene list", name);
        return nullptr;
    }
    Value content;
    if (!ReadSceneFile(file, content)) return nullptr;
    return finishLoad(name, file, content, mode);
}

void SceneManager::ProcessPending() {
    if (pending_) {
        // Taken out of the slot before loading, so a LoadScene call made from a hook during the
        // load is kept for the next ProcessPending.
        Pending p = std::move(*pending_);
        pending_.reset();
        LoadNow(p.name, p.mode);
    }
    if (async_.empty()) return;
    // Each frame moves a load one stage on: read the file, then wait at 0.9 for activation.
    for (size_t i = 0; i < async_.size(); ++i) {
        // An index and a shared copy are used because hooks run by finishLoad may call
        // LoadSceneAsync and grow the vector, which would invalidate iterators and references.
        std::shared_ptr<AsyncOperation> op = async_[i];
        if (op->stage_ == 0) {
            op->stage_ = 1;
            if (!ReadSceneFile(op->file_, op->content_)) {
                op->failed_ = true;
                op->done_ = true;
                op->stage_ = 3;
                continue;
            }
            op->progress_ = 0.45f;
        } else if (op->stage_ == 1) {
            op->stage_ = 2;
            op->progress_ = 0.9f;
        } else if (op->stage_ == 2 && op->allowSceneActivation) {
            op->stage_ = 3;
            finishLoad(op->sceneName_, op->file_, op->content_,
                       op->additive_ ? LoadSceneMode::Additive : LoadSceneMode::Single);
            // The caller may hold on to the operation, so the parsed content is released here.
            op->content_ = Value();
            op->progress_ = 1.0f;
            op->done_ = true;
        }
    }
    std::erase_if(async_, [](const auto& op) { return op->stage_ == 3; });
}

}  // namespace engine
