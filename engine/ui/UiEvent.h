#pragma once
// Listeners added from code to a widget's event (a click, a changed value). Handlers bound in a scene
// file are the widget's UiCall list; the widget runs those first, then these.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <typename... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = int;

    // Returns an id for RemoveListener (0 for an empty listener, which is not added).
    ListenerId AddListener(Listener listener) {
        if (!listener) return 0;
        const ListenerId id = nextId_++;
        entries_.push_back({id, std::make_shared<const Listener>(std::move(listener))});
        return id;
    }

    void RemoveListener(ListenerId id) {
        for (auto& e : entries_) {
            if (e.id == id) e.fn.reset();
        }
        compactUnlessInvoking();
    }

    void RemoveAllListeners() {
        for (auto& e : entries_) e.fn.reset();
        compactUnlessInvoking();
    }

    size_t listenerCount() const {
        size_t n = 0;
        for (const auto& e : entries_) n += e.fn ? 1 : 0;
        return n;
    }

    // A listener may add or remove listeners while it runs: removed ones are skipped at once, added
    // ones wait for the next Invoke.
    void Invoke(Args... args) {
        ++depth_;
        const size_t count = entries_.size();
        for (size_t i = 0; i < count && i < entries_.size(); ++i) {
            std::shared_ptr<const Listener> fn = entries_[i].fn;  // keeps it alive if removed meanwhile
            if (fn) (*fn)(args...);
        }
        --depth_;
        compactUnlessInvoking();
    }

private:
    struct Entry {
        ListenerId id;
        std::shared_ptr<const Listener> fn;
    };

    void compactUnlessInvoking() {
        if (depth_ > 0) return;
        std::erase_if(entries_, [](const Entry& e) { return !e.fn; });
    }

    std::vector<Entry> entries_;
    ListenerId nextId_ = 1;
    int depth_ = 0;
};

}  // namespace engine
