/*
 * Stores handlers per object and event name, and keeps the lists valid while events are running.
 * Registration goes through AddHandler and raising through Find and the header's Run, which counts
 * nested runs in the list. A removal during a run only marks the handler; the outermost EndRun
 * then erases it, so indexes and references held by a running call stay good. Without an engine
 * there is no hub, and these calls quietly do nothing.
 */
#include "game/character/rig/EventHandler.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/NameErrors.h"

namespace game::PlayerRig {

KV_REGISTER_SYSTEM(EventHandler);

namespace {
uint64_t ObjectKey(engine::GameObject* obj) {
    // Key 0 holds the global handlers, the ones registered with a null object.
    return obj ? obj->instanceId() : 0;
}
}  // namespace

bool EventHandler::Key::operator==(const Key& o) const {
    // The whole method array is compared, which works because Key starts it zeroed and MakeKey
    // fills only the bytes the method pointer needs. The token flag keeps a token apart from a
    // component whose instance id has the same number.
    return listener == o.listener && token == o.token && std::memcmp(method, o.method, sizeof(method)) == 0;
}

void EventHandler::ReportMismatch(const List& list, const Handler& h) {
    const engine::Component* owner = h.owner.get();
    engine::NameErrors::Report("ExecuteEvent", owner ? owner->type().name() : std::string("EventHandler"), list.name,
                               "the handler takes other arguments than the event passes");
}

EventHandler* EventHandler::Hub() {
    if (!engine::Engine::Exists()) return nullptr;
    return engine::Engine::Get().system<EventHandler>();
}

uint64_t EventHandler::NextToken() {
    EventHandler* hub = Hub();
    // Tokens count up from 1, so 0 means that there was no hub and nothing was registered.
    return hub ? hub->nextToken_++ : 0;
}

void EventHandler::AddHandler(engine::GameObject* obj, std::string_view name, std::unique_ptr<Handler> h) {
    EventHandler* hub = Hub();
    if (!hub) return;
    ObjectEvents& events = hub->objects_[ObjectKey(obj)];
    for (auto& list : events.lists) {
        if (list->name != name) continue;
        // Appending keeps the registration order. The same listener and method may be added twice
        // and will then run twice.
        list->handlers.push_back(std::move(h));
        return;
    }
    auto list = std::make_unique<List>();
    list->name = std::string(name);
    list->handlers.push_back(std::move(h));
    events.lists.push_back(std::move(list));
}

EventHandler::List* EventHandler::Find(engine::GameObject* obj, std::string_view name) {
    EventHandler* hub = Hub();
    if (!hub) return nullptr;
    auto it = hub->objects_.find(ObjectKey(obj));
    if (it == hub->objects_.end()) return nullptr;
    for (auto& list : it->second.lists)
        if (list->name == name) return list.get();
    return nullptr;
}

void EventHandler::Remove(engine::GameObject* obj, std::string_view name, const Key& key) {
    List* list = Find(obj, name);
    if (!list) return;
    for (auto& h : list->handlers) {
        if (h->removed || !(h->key == key)) continue;
        // Only the first live match is marked, so a handler registered twice needs two removals.
        h->removed = true;  // takes effect at once, even for a call in progress
        list->dirty = true;
        break;
    }
    // While the list is running it must be neither compacted nor dropped, since Run still holds a
    // reference to it.
    if (list->running > 0) return;
    EndRun(*list);
    if (list->handlers.empty()) DropList(obj, list);
}

void EventHandler::DropList(engine::GameObject* obj, List* list) {
    EventHandler* hub = Hub();
    if (!hub) return;
    auto it = hub->objects_.find(ObjectKey(obj));
    if (it == hub->objects_.end()) return;
    std::erase_if(it->second.lists, [list](const std::unique_ptr<List>& l) { return l.get() == list; });
    if (it->second.lists.empty()) hub->objects_.erase(it);  // nothing left for the object
}

void EventHandler::UnregisterEvent(engine::GameObject* obj, std::string_view name, uint64_t token) {
    Key key;
    key.listener = token;
    key.token = true;
    Remove(obj, name, key);
}

void EventHandler::EndRun(List& list) {
    // Remove also calls this with the count at 0 to compact an idle list, hence the guard against
    // going negative.
    if (list.running > 0) --list.running;
    if (list.running > 0 || !list.dirty) return;
    std::erase_if(list.handlers, [](const std::unique_ptr<Handler>& h) { return h->removed; });
    list.dirty = false;
}

void EventHandler::ClearObject(engine::GameObject* obj) {
    EventHandler* hub = Hub();
    // A null object is refused here, although it is a valid key elsewhere, so that the global
    // handlers cannot be wiped by accident.
    if (!hub || !obj) return;
    auto it = hub->objects_.find(ObjectKey(obj));
    if (it == hub->objects_.end()) return;
    for (auto& list : it->second.lists)
        if (list->running > 0) return;  // inside one of its own events: the owner's later removals clean up
    hub->objects_.erase(it);
}

int EventHandler::HandlerCount(engine::GameObject* obj, std::string_view name) {
    List* list = Find(obj, name);
    if (!list) return 0;
    int n = 0;
    for (auto& h : list->handlers) n += !h->removed;
    return n;
}

}  // namespace game::PlayerRig
