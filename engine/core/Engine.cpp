/*
 * Drives the frame and owns the life of the objects in it. Step advances the clocks, runs the
 * fixed steps, Update, routines, delayed calls, LateUpdate and OnGUI, and then carries out the
 * destroys that were asked for. An enabled component waits in the start queue until
 * runPendingStarts puts it in the phase lists that runPhase walks. Destroy only marks and queues;
 * destroyNow later takes the object out of the lists and indexes and deletes it. The indexes by
 * name, tag and type cover live scenes and serve the lookups.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/CallQueue.h"
#include "engine/core/MethodForms.h"
#include "engine/core/NameErrors.h"
#include "engine/core/Resources.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneBuilder.h"

namespace engine {

namespace {
struct SystemEntry {
    std::type_index type;
    SystemFactory factory;
};
// Built on first use, so a factory registered during static initialisation finds the list ready.
std::vector<SystemEntry>& SystemFactories() {
    static std::vector<SystemEntry> list;
    return list;
}
}  // namespace

// The constant result lets a registration initialise a static variable, and so run before main.
bool RegisterSystemFactory(std::type_index type, SystemFactory factory) {
    SystemFactories().push_back({type, factory});
    return true;
}

// The clocks are static and outlive an engine, so a new one has to set them back. The defaults
// give 50 fixed steps per second of scaled time and cap a frame at a third of a second.
void Time::Reset() {
    deltaTime_ = unscaledDeltaTime_ = 0;
    time_ = unscaledTime_ = fixedTime_ = 0;
    timeScale_ = 1;
    fixedDeltaTime_ = 0.02f;
    maximumDeltaTime_ = 1.0f / 3.0f;
    frameCount_ = 0;
    inFixedStep_ = false;
}

Engine::Engine(EngineOptions options) {
    if (current_) LogError("a second engine was created; the first one is replaced");
    // Set before the factories run, so a system can already find the engine while it is built.
    current_ = this;
    Time::Reset();
    NameErrors::Reset();  // each run reports its own faults once
    Random::Seed(options.seed);
    if (!options.assetRoot.empty()) {
        Resources::SetAssetRoot(options.assetRoot);
    }
    Resources::Rescan();
    scenes_ = std::make_unique<SceneManager>();
    calls_ = std::make_unique<CallQueue>();
    routines_ = std::make_unique<RoutineScheduler>();
    for (auto& f : SystemFactories()) {
        auto sys = f.factory();
        // The plain pointer stays good through the sort below, which moves the owning pointers and
        // not the systems themselves.
        systemIndex_[f.type] = sys.get();
        systems_.push_back(std::move(sys));
    }
    // Lower order first (insertion sort: a handful of systems, and no temporary buffer).
    for (size_t i = 1; i < systems_.size(); ++i)
        for (size_t j = i; j > 0 && systems_[j]->order() < systems_[j - 1]->order(); --j)
            std::swap(systems_[j], systems_[j - 1]);
    // After the sort equal orders stand side by side, so comparing neighbours finds them.
    for (size_t i = 1; i < systems_.size(); ++i)
        if (systems_[i]->order() == systems_[i - 1]->order())
            LogError("two engine systems share the order {}; their hooks would run in link order",
                     systems_[i]->order());
    for (auto& list : phases_) list.buckets.reserve(8);
    // Each queue trades buffers with its batch, so both get the same room.
    startQueue_.reserve(256);
    startBatch_.reserve(256);
    destroyQueue_.reserve(256);
    destroyBatch_.reserve(256);
}

Engine::~Engine() {
    // Scenes go first (their objects' hooks may still reach systems), then the systems.
    scenes_.reset();
    // These outlive the scenes because destroying an object stops its routines and cancels its
    // calls through them.
    routines_.reset();
    calls_.reset();
    // The index holds plain pointers into systems_, so it is emptied first.
    systemIndex_.clear();
    systems_.clear();
    current_ = nullptr;
}

// ---- The frame -------------------------------------------------------------------------------

void Engine::Step(float frameSeconds) {
    if (frameSeconds < 0) frameSeconds = 0;
    // Only scaled time is capped. With the defaults, a frame of 1 second gives a deltaTime_ of one
    // third and an unscaledDeltaTime_ of 1.
    float capped = std::min(frameSeconds, Time::maximumDeltaTime());
    Time::unscaledDeltaTime_ = frameSeconds;
    Time::deltaTime_ = capped * Time::timeScale_;
    Time::unscaledTime_ += frameSeconds;
    Time::time_ += Time::deltaTime_;
    Time::frameCount_++;

    // 1. input snapshot (and messages from the host)
    for (auto& s : systems_) s->OnFrameBegin();

    // 2. fixed steps on scaled time
    runPendingStarts();
    accumulator_ += Time::deltaTime_;
    // Read once, so a change made inside a fixed step counts from the next frame.
    const double fixedDt = Time::fixedDeltaTime_;
    // With a step of 0.02 and frames of 0.05, the first frame runs two steps and keeps 0.01, and
    // the next runs three. The small tolerance lets a step run when rounding leaves the sum just
    // short. The scale is tested again each round, so setting it to 0 in a step ends the loop.
    while (Time::timeScale_ > 0 && accumulator_ + 1e-9 >= fixedDt) {
        accumulator_ -= fixedDt;
        Time::fixedTime_ += fixedDt;
        Time::inFixedStep_ = true;
        runPhase(kFixed);
        routines_->ResumeFixed();
        for (auto& s : systems_) s->OnFixedStep(static_cast<float>(fixedDt));
        Time::inFixedStep_ = false;
        // Components enabled during this step are started now, so they take part in the next one.
        runPendingStarts();
    }

    // 3. Update
    runPendingStarts();
    runPhase(kUpdate);

    // 4. routines, then delayed calls
    routines_->ResumeFrame(Time::time_, Time::unscaledTime_);
    calls_->RunDue(Time::time_, Time::unscaledTime_);
    for (auto& s : systems_) s->OnAfterUpdate();

    // 5. LateUpdate, visibility
    runPhase(kLate);
    for (auto& s : systems_) s->OnAfterLateUpdate();

    // 6. draw step
    runPhase(kGui);

    // 7. deferred destroys, then a pending scene load
    processTimedDestroys();
    // Follows the timed destroys, which only queue their objects, so those go in this same frame.
    processDestroys();
    // Done when no phase is being walked, as removing entries would shift the items under the
    // index in runPhase.
    compactPhases();
    scenes_->ProcessPending();
    // Loading a scene may queue further destroys; they are carried out before the frame ends.
    processDestroys();
    for (auto& s : systems_) s->OnFrameEnd();
}

void Engine::StepFrames(int frames, float frameSeconds) {
    for (int i = 0; i < frames; ++i) Step(frameSeconds);
}

void Engine::runPendingStarts() {
    // Starts may create objects that queue further starts; they run in the same pass.
    while (!startQueue_.empty()) {
        // The swap leaves an empty queue for Start to add to while the batch is walked.
        startBatch_.swap(startQueue_);
        for (RefBase ref : startBatch_) {
            // The queue holds handles because a component may be deleted between being queued and
            // being started.
            auto* c = static_cast<Component*>(ref.resolve());
            if (!c) continue;
            // Cleared before the test below, so a component that is disabled now can be queued
            // again when it is next enabled.
            c->startQueued_ = false;
            if (c->isDestroying() || !c->isActiveAndEnabled()) continue;
            // Start runs once, but a component enabled again passes here again to be listed.
            if (!c->started_) {
                c->started_ = true;
                if (c->type().overrides(Hook::Start)) c->Start();
            }
            // Start may have disabled the component or its object.
            if (c->isActiveAndEnabled()) listComponent(*c);
        }
        startBatch_.clear();
    }
}

void Engine::runPhase(Phase phase) {
    PhaseList& list = phases_[phase];
    for (size_t b = 0; b < list.buckets.size(); ++b) {
        // Index loops: components listed during the pass wait for the next start pass, so the
        // vectors do not grow here.
        std::vector<Component*>& items = list.buckets[b].items;
        for (size_t i = 0; i < items.size(); ++i) {
            Component* c = items[i];
            // Disabled components stay listed until compactPhases, and an earlier hook in this
            // pass may have switched this one off, so the state is tested right before the call.
            if (!c->enabled_ || c->isDestroying() || !c->owner_->activeInHierarchy_) continue;
            switch (phase) {
                case kFixed: c->FixedUpdate(); break;
                case kUpdate: c->Update(); break;
                case kLate: c->LateUpdate(); break;
                case kGui: c->OnGUI(); break;
                default: break;
            }
        }
    }
}

// Indexed by Phase, so the two must keep the same order.
static constexpr Hook kPhaseHooks[] = {Hook::FixedUpdate, Hook::Update, Hook::LateUpdate, Hook::OnGUI};

void Engine::listComponent(Component& c) {
    const ComponentType& type = c.type();
    for (int p = 0; p < kPhaseCount; ++p) {
        uint32_t bit = 1u << p;
        // The bit prevents a second entry when a component is disabled and enabled again before
        // compaction has removed the first.
        if (!type.overrides(kPhaseHooks[p]) || (c.listedPhases_ & bit)) continue;
        c.listedPhases_ |= bit;
        auto& buckets = phases_[p].buckets;
        int order = type.executionOrder();
        // Buckets are sorted by execution order. With buckets -10, 0 and 50, order 20 stops at 50
        // and a new bucket goes in before it.
        auto it = std::lower_bound(buckets.begin(), buckets.end(), order,
                                   [](const Bucket& bk, int o) { return bk.order < o; });
        if (it == buckets.end() || it->order != order) it = buckets.insert(it, Bucket{order, {}});
        auto& items = it->items;
        // Creation order within an execution order.
        auto pos = std::upper_bound(items.begin(), items.end(), &c, [](const Component* a, const Component* b) {
            return a->instanceId() < b->instanceId();
        });
        // With ids 3 and 8 listed, id 5 goes between them even if it was started last.
        items.insert(pos, &c);
    }
}

void Engine::compactPhases() {
    for (int p = 0; p < kPhaseCount; ++p) {
        if (!phases_[p].needsCompaction) continue;
        phases_[p].needsCompaction = false;
        uint32_t bit = 1u << p;
        for (auto& bucket : phases_[p].buckets) {
            std::erase_if(bucket.items, [bit](Component* c) {
                if (c->isDestroying() || !c->isActiveAndEnabled()) {
                    // The bit goes together with the entry; if it stayed, listComponent would pass
                    // over the component when it is enabled again.
                    c->listedPhases_ &= ~bit;
                    return true;
                }
                return false;
            });
        }
    }
}

// ---- Lifecycle -------------------------------------------------------------------------------

bool Engine::usable(const Component* c, bool includeInactive) const {
    // Components being destroyed are hidden even from a search that includes inactive ones. The
    // component's own enabled flag is not tested, so a disabled one on an active object is found.
    if (c->isDestroying()) return false;
    if (includeInactive) return true;
    return c->owner_->activeInHierarchy_;
}

void Engine::OnObjectAttached(GameObject& go) {
    // Counted before the scene is tested, because destroyNow counts down for objects of any scene.
    liveObjects_++;
    if (!go.scene_ || !go.scene_->isLive()) return;
    byName_[go.name_].push_back(&go);
    byTag_[go.tag_].push_back(&go);
}

void Engine::OnComponentAdded(Component& c) {
    if (!c.owner_->scene_ || !c.owner_->scene_->isLive()) return;
    // Entered under its own type and each base, so a search for a base type finds subclasses with
    // one lookup.
    for (const ComponentType* t = &c.type(); t; t = t->base()) byType_[t->id()].push_back(&c);
}

void Engine::callOnEnable(Component& c) {
    if (c.onEnableCalled_) return;
    // Set before the hook, so a component that disables itself in OnEnable still gets its
    // OnDisable.
    c.onEnableCalled_ = true;
    if (c.type().overrides(Hook::OnEnable)) c.OnEnable();
}

void Engine::callOnDisable(Component& c) {
    if (!c.onEnableCalled_) return;
    c.onEnableCalled_ = false;
    // The lists are only flagged here, as a phase may be walking them at this moment.
    for (int p = 0; p < kPhaseCount; ++p)
        if (c.listedPhases_ & (1u << p)) phases_[p].needsCompaction = true;
    if (c.type().overrides(Hook::OnDisable)) c.OnDisable();
}

void Engine::EnableComponent(Component& c) {
    if (!c.owner_->activeInHierarchy_ || c.isDestroying()) return;
    if (!c.awoken_) {
        // Set before the call, so enabling the component again from within Awake does not run
        // Awake twice.
        c.awoken_ = true;
        if (c.type().overrides(Hook::Awake)) c.Awake();
        // Awake may have switched off the component or its object; OnEnable and Start then wait
        // for the next activation.
        if (!c.enabled_ || !c.owner_->activeInHierarchy_) return;
    }
    callOnEnable(c);
    if (!c.startQueued_) {
        c.startQueued_ = true;
        startQueue_.push_back(c.handle());
    }
}

void Engine::DisableComponent(Component& c) { callOnDisable(c); }

void Engine::awakeAndEnable(GameObject& go) {
    // Index loop: Awake may add components.
    for (size_t i = 0; i < go.components_.size(); ++i) {
        Component& c = *go.components_[i];
        if (c.isDestroying()) continue;
        // Awake runs for disabled components too; only OnEnable and Start depend on the flag.
        if (!c.awoken_) {
            c.awoken_ = true;
            if (c.type().overrides(Hook::Awake)) c.Awake();
            // A hook that deactivates the object ends the pass, and the remaining components wait
            // until it is active again.
            if (!go.activeInHierarchy_) return;
        }
        if (c.enabled_) EnableComponent(c);
        if (!go.activeInHierarchy_) return;
    }
}

void Engine::ActivateHierarchy(GameObject& root) {
    if (!root.activeInHierarchy_ || !root.scene_ || !root.scene_->isLive()) return;
    // The parent's hooks run before those of its children.
    awakeAndEnable(root);
    // Children may be reparented by hooks; walk a snapshot of handles. The snapshots of every level share
    // one scratch stack (by index, as deeper levels may grow it), so showing a built object again
    // allocates nothing.
    const size_t start = activationScratch_.size();
    for (Transform* t : root.transform_->children_) activationScratch_.push_back(t->gameObject().handle());
    const size_t end = activationScratch_.size();
    for (size_t i = start; i < end; ++i) {
        auto* child = static_cast<GameObject*>(activationScratch_[i].resolve());
        // An earlier hook may have deleted or deactivated this child.
        if (child && child->activeInHierarchy_) ActivateHierarchy(*child);
    }
    // Cuts the stack back to where this level began. A root with two children uses entries 0 and
    // 1; a child with three uses 2 to 4 and cuts back to 2, leaving the root's handles in place.
    activationScratch_.resize(start);
}

void Engine::DeactivateHierarchy(GameObject& root) {
    for (auto& c : root.components_) callOnDisable(*c);
    // Routines end with the deactivation, while delayed calls stay queued and are cancelled only
    // when the component is destroyed.
    routines_->StopAllOnObject(root);
    for (Transform* t : root.transform_->children_) DeactivateHierarchy(t->gameObject());
}

// ---- Creation and destruction ----------------------------------------------------------------

GameObject* Engine::CreateGameObject(std::string name, Scene* scene) {
    auto* go = new GameObject();
    go->name_ = std::move(name);
    // Without a scene the object goes to the active one.
    go->scene_ = scene ? scene : &scenes_->active();
    go->scene_->addRoot(go);
    go->activeInHierarchy_ = go->scene_->isLive();
    OnObjectAttached(*go);
    OnComponentAdded(*go->transform_);
    // The transform is marked as past its first stages, so creation does not call those hooks on
    // it.
    go->transform_->awoken_ = true;
    go->transform_->onEnableCalled_ = true;
    go->transform_->started_ = true;
    return go;
}

void Engine::Destroy(GameObject* go, float delay) {
    if (!go || go->isDestroying()) return;
    if (delay > 0) {
        // The object is not marked yet and stays in use until scaled time reaches this moment, so
        // time scale 0 holds the destroy back. If the object goes earlier, the handle no longer
        // resolves.
        timedDestroys_.push_back({go->handle(), Time::time_ + delay});
        return;
    }
    // Marking at once hides the object from lookups and phases, although it is deleted only when
    // the queue is processed.
    markDestroying(*go);
    destroyQueue_.push_back(go);
}

void Engine::Destroy(Component* c, float delay) {
    if (!c || c->isDestroying()) return;
    if (&c->type() == &Transform::StaticType()) {
        LogError("a Transform cannot be destroyed alone; destroy its object '{}'", c->name());
        return;
    }
    if (delay > 0) {
        timedDestroys_.push_back({c->handle(), Time::time_ + delay});
        return;
    }
    c->destroying_ = true;
    destroyQueue_.push_back(c);
}

void Engine::markDestroying(GameObject& go) {
    go.destroying_ = true;
    for (auto& c : go.components_) c->destroying_ = true;
    // Descendants are deleted along with the object, so marking them makes a separate Destroy of
    // one do nothing.
    for (Transform* t : go.transform_->children_) markDestroying(t->gameObject());
}

void Engine::processTimedDestroys() {
    if (timedDestroys_.empty()) return;
    for (size_t i = 0; i < timedDestroys_.size();) {
        if (timedDestroys_[i].at > Time::time_) {
            ++i;
            continue;
        }
        Object* o = timedDestroys_[i].target.resolve();
        // The last entry fills the gap and i stays put, so that entry is tested next. The order of
        // the list is not kept.
        timedDestroys_[i] = timedDestroys_.back();
        timedDestroys_.pop_back();
        if (!o) continue;
        if (auto* go = dynamic_cast<GameObject*>(o))
            Destroy(go);
        else
            Destroy(static_cast<Component*>(o));
    }
}

void Engine::processDestroys() {
    while (!destroyQueue_.empty()) {
        // OnDestroy may queue more destroys; they collect in the emptied queue and the outer loop
        // takes them in the same call.
        destroyBatch_.swap(destroyQueue_);
        for (Object* o : destroyBatch_) {
            if (!o) continue;  // destroyed meanwhile with its scene or its parent
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                destroyNow(*go);
            } else {
                destroyComponentNow(*static_cast<Component*>(o));
            }
        }
        destroyBatch_.clear();
    }
}

void Engine::destroyComponentNow(Component& c) {
    GameObject& go = *c.owner_;
    // Both hooks run while the component is still indexed and attached, with OnDisable before
    // OnDestroy.
    callOnDisable(c);
    if (c.awoken_ && c.type().overrides(Hook::OnDestroy)) c.OnDestroy();
    routines_->StopAll(c);
    calls_->Cancel(c);
    unindexComponent(c);
    // The entries are erased at once and not left to compaction, since the pointer is about to
    // become invalid.
    for (int p = 0; p < kPhaseCount; ++p) {
        if (!(c.listedPhases_ & (1u << p))) continue;
        for (auto& b : phases_[p].buckets) std::erase(b.items, &c);
    }
    auto it = std::find_if(go.components_.begin(), go.components_.end(),
                           [&c](const auto& p) { return p.get() == &c; });
    // Erasing the owning pointer deletes the component, so c must not be used after this.
    if (it != go.components_.end()) go.components_.erase(it);
}

void Engine::destroyNow(GameObject& go) {
    // Children first, as they hang below the object.
    while (!go.transform_->children_.empty()) destroyNow(go.transform_->children_.back()->gameObject());
    bool live = go.scene_ && go.scene_->isLive();
    if (live) {
        // Two passes, so OnDisable has been dealt with on all components before the first
        // OnDestroy runs.
        for (auto& c : go.components_) callOnDisable(*c);
        for (auto& c : go.components_)
            if (c->awoken_ && c->type().overrides(Hook::OnDestroy)) c->OnDestroy();
    }
    routines_->StopAllOnObject(go);
    for (auto& c : go.components_) {
        calls_->Cancel(*c);
        unindexComponent(*c);
        for (int p = 0; p < kPhaseCount; ++p) {
            if (!(c->listedPhases_ & (1u << p))) continue;
            for (auto& b : phases_[p].buckets) std::erase(b.items, c.get());
        }
    }
    unindex(go);
    // Takes the object out of its parent's children_, which is what lets the loop over children
    // one level up come to an end.
    go.transform_->detachFromParent();
    if (go.scene_) go.scene_->removeRoot(&go);
    liveObjects_--;
    // Must come before the delete, as it compares the queued pointers with the object's
    // components.
    forgetQueuedDestroys(go);
    delete &go;
}

// An object (or one of its components) still waiting in the destroy queue when it goes now, with its
// scene or its parent, must not be reached again by the queue.
void Engine::forgetQueuedDestroys(GameObject& go) {
    if (destroyQueue_.empty() && destroyBatch_.empty()) return;
    auto forget = [&go](std::vector<Object*>& list) {
        for (Object*& o : list) {
            // Entries are set to null and not erased, because processDestroys may be looping over
            // the batch.
            if (o == &go) o = nullptr;
            for (const auto& c : go.components_)
                if (o == c.get()) o = nullptr;
        }
    };
    forget(destroyQueue_);
    forget(destroyBatch_);
}

void Engine::DestroySceneObjects(Scene& scene) {
    // What is already queued goes first: the queue would otherwise still hold objects deleted below.
    processDestroys();
    // Everything is marked first, so hooks that run meanwhile cannot queue a part of it again.
    for (GameObject* go : scene.roots_) markDestroying(*go);
    while (!scene.roots_.empty()) {
        GameObject* go = scene.roots_.back();
        // Marked again because a hook may have added a new root or child since the first pass.
        markDestroying(*go);
        destroyNow(*go);
    }
    // Takes what the hooks above queued, such as objects of another scene.
    processDestroys();
}

void Engine::unindex(GameObject& go) {
    auto drop = [&go](auto& map, const std::string& key) {
        auto it = map.find(key);
        if (it == map.end()) return;
        std::erase(it->second, &go);
        // Dropping an emptied key keeps the index from growing as objects with ever new names come
        // and go.
        if (it->second.empty()) map.erase(it);
    };
    drop(byName_, go.name_);
    drop(byTag_, go.tag_);
}

void Engine::unindexComponent(Component& c) {
    // Follows the same chain of bases as OnComponentAdded, so no list keeps a pointer to the
    // deleted component.
    for (const ComponentType* t = &c.type(); t; t = t->base()) {
        auto it = byType_.find(t->id());
        if (it != byType_.end()) std::erase(it->second, &c);
    }
}

namespace {
// Moves an object from one key of a name or tag index to another, keeping creation order.
void Reindex(std::unordered_map<std::string, std::vector<GameObject*>>& index, GameObject& go,
             const std::string& oldKey, const std::string& newKey) {
    auto it = index.find(oldKey);
    if (it != index.end()) std::erase(it->second, &go);
    auto& list = index[newKey];
    auto byCreation = [](const GameObject* a, const GameObject* b) { return a->instanceId() < b->instanceId(); };
    // Find returns the first active match, so a renamed object takes its place by age. With ids 4
    // and 9 in the list, id 6 lands between them.
    list.insert(std::upper_bound(list.begin(), list.end(), &go, byCreation), &go);
}
}  // namespace

void Engine::IndexName(GameObject& go, const std::string& oldName, const std::string& newName) {
    // Objects outside live scenes are not in the index, so a new name needs no work there.
    if (go.scene_ && go.scene_->isLive()) Reindex(byName_, go, oldName, newName);
}

void Engine::IndexTag(GameObject& go, const std::string& oldTag, const std::string& newTag) {
    if (go.scene_ && go.scene_->isLive()) Reindex(byTag_, go, oldTag, newTag);
}

void Engine::DontDestroyOnLoad(GameObject& go) {
    // The whole tree moves, even when the call names a child, because a scene lists only root
    // objects.
    Transform& root = *go.transform().root();
    GameObject& top = root.gameObject();
    if (!top.scene_ || top.scene_ == &scenes_->persistent()) return;
    if (!top.scene_->isLive()) return;
    top.scene_->removeRoot(&top);
    std::vector<GameObject*> stack{&top};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        // Each object stores its own scene, so the pointer is rewritten throughout the tree.
        g->scene_ = &scenes_->persistent();
        for (Transform* t : g->transform_->children_) stack.push_back(&t->gameObject());
    }
    scenes_->persistent().addRoot(&top);
}

void Engine::NotifySceneBuilt(Scene& scene) {
    for (auto& s : systems_) s->OnSceneBuilt(scene);
}

void Engine::NotifySceneLoaded(Scene& scene) {
    // Systems are told first, so the callbacks run after the systems have handled the new scene.
    for (auto& s : systems_) s->OnSceneLoaded(scene);
    for (auto& cb : scenes_->sceneLoaded) cb(scene);
}

void Engine::NotifySceneUnloading(Scene& scene) {
    for (auto& s : systems_) s->OnSceneUnloading(scene);
}

// ---- Lookups ---------------------------------------------------------------------------------

const std::vector<Component*>* Engine::componentsOfType(const ComponentType& type) const {
    auto it = byType_.find(type.id());
    // Null means that no such component was indexed so far; the list may also exist and be empty
    // once they are all gone.
    return it == byType_.end() ? nullptr : &it->second;
}

Component* Engine::FindObjectOfType(const ComponentType& type, bool includeInactive) const {
    const auto* list = componentsOfType(type);
    if (!list) return nullptr;
    for (Component* c : *list)
        if (usable(c, includeInactive)) return c;
    return nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
    auto it = byTag_.find(std::string(tag));
    if (it == byTag_.end()) return nullptr;
    for (GameObject* go : it->second)
        if (go->activeInHierarchy_ && !go->isDestroying()) return go;
    return nullptr;
}

void Engine::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    auto it = byTag_.find(std::string(tag));
    if (it == byTag_.end()) return;
    // Matches are appended, so whatever the caller already has in out stays.
    for (GameObject* go : it->second)
        if (go->activeInHierarchy_ && !go->isDestroying()) out.push_back(go);
}

GameObject* Engine::Find(std::string_view nameOrPath) const {
    // A slash makes it a path, and a leading one is dropped: "/Level/Door" is looked up as
    // "Level/Door".
    if (nameOrPath.find('/') != std::string_view::npos) {
        GameObject* go = FindPath(nameOrPath.front() == '/' ? nameOrPath.substr(1) : nameOrPath);
        // FindPath may return an inactive object; unlike it, Find returns active ones only.
        return go && go->activeInHierarchy_ ? go : nullptr;
    }
    auto it = byName_.find(std::string(nameOrPath));
    if (it == byName_.end()) return nullptr;
    for (GameObject* go : it->second)
        if (go->activeInHierarchy_ && !go->isDestroying()) return go;
    return nullptr;
}

GameObject* Engine::FindPath(std::string_view path) const {
    std::vector<Scene*> scenes;
    scenes_->LiveScenes(scenes);
    // The first scene with a match wins, in the order LiveScenes gives.
    for (Scene* s : scenes)
        if (GameObject* go = s->FindPath(path)) return go;
    return nullptr;
}

bool Engine::CallMethod(Component& c, std::string_view method, const Value& arg, std::string_view caller) {
    const MethodInfo* m = FindMethodForm(c.type(), method, !arg.isNull());
    if (!m) return NameErrors::Report(caller, c.type().name(), method, "no such method");
    std::string error;
    if (!CallMethod(c, *m, arg, error)) return NameErrors::Report(caller, c.type().name(), method, error);
    return true;
}

bool Engine::CallMethod(Component& c, const MethodInfo& m, const Value& arg, std::string& error) {
    Routine started;
    if (!m.call(&c, m.fn, arg, &started, error)) return false;
    // Only a method that returns a routine fills this in. It is started under the method's name,
    // so it can be stopped by that name.
    if (started.valid()) routines_->Start(c, std::move(started), m.name);
    return true;
}

}  // namespace engine

namespace engine {

GameObject* Engine::Instantiate(const GameObject& original, GameObject* parent) {
    // The copy joins its parent's scene, or the active scene when there is no parent.
    Scene* scene = parent ? parent->scene() : &scenes_->active();
    return SceneBuilder::Clone(original, *scene, parent ? &parent->transform() : nullptr);
}

GameObject* Engine::Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                                GameObject* parent) {
    GameObject* go = Instantiate(original, parent);
    // Applied after the copy is made, so it replaces the pose taken from the original.
    go->transform().SetPositionAndRotation(position, rotation);
    return go;
}

}  // namespace engine
