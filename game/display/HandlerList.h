#pragma once
// HandlerList<Args...>: a notification list. Code adds handlers; raising it
// calls each once, in the order added. A handler may be tied to an owner
// object: once that owner is destroyed the handler is dropped instead of
// called, so a relay that outlives the component that listened to it never
// calls into a dead component.
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace dm {

template <typename... Args>
class HandlerList {
public:
    using Handler = std::function<void(Args...)>;

    // A handler that lives as long as the list.
    void Add(Handler h) {
        if (h) entries_.push_back({Ref<Object>(), false, std::move(h)});
    }
    // A handler that goes with `owner` (a component or object); a null owner
    // adds nothing.
    void Add(Object* owner, Handler h) {
        if (h && owner) entries_.push_back({Ref<Object>(owner), true, std::move(h)});
    }

    // Handlers whose owner is still there, or that have none.
    int Count() const {
        int n = 0;
        for (const Entry& e : entries_)
            if (Live(e)) ++n;
        return n;
    }
    bool Empty() const { return Count() == 0; }

    // Calls every live handler once. Handlers added meanwhile wait for the
    // next call; handlers whose owner goes meanwhile are not called.
    void Invoke(Args... args) {
        // Dropped entries are swept only outside a call, so that a nested
        // call never shifts the entries an outer one is walking.
        if (depth_ == 0) std::erase_if(entries_, [](const Entry& e) { return !Live(e); });
        ++depth_;
        const std::size_t n = entries_.size();
        for (std::size_t i = 0; i < n && i < entries_.size(); ++i) {
            if (!Live(entries_[i])) continue;
            Handler h = entries_[i].handler;  // the list may grow while it runs
            h(args...);
        }
        --depth_;
    }

private:
    struct Entry {
        Ref<Object> owner;
        bool owned = false;
        Handler handler;
    };
    static bool Live(const Entry& e) { return !e.owned || e.owner; }
    std::vector<Entry> entries_;
    int depth_ = 0;
};

}  // namespace dm
