#pragma once
// Event<Args...>: a multicast list of handlers, called in the order they were
// added. A handler may add or remove handlers (itself too) while being called;
// handlers added during a call are not called by that call.
#include <algorithm>
#include <functional>
#include <vector>

namespace dm {

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Id = int;

    Id Add(Handler h) {
        if (!h) return 0;
        Id id = nextId_++;
        slots_.push_back({id, std::move(h)});
        return id;
    }
    bool Remove(Id id) {
        for (auto& s : slots_)
            if (s.id == id && s.handler) {
                s.handler = nullptr;
                if (depth_ == 0) Compact();
                return true;
            }
        return false;
    }
    void Clear() {
        for (auto& s : slots_) s.handler = nullptr;
        if (depth_ == 0) Compact();
    }
    int Count() const {
        return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return bool(s.handler); }));
    }
    bool Empty() const { return Count() == 0; }

    void Invoke(Args... args) {
        ++depth_;
        const std::size_t n = slots_.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (!slots_[i].handler) continue;
            Handler h = slots_[i].handler;  // the slot may be cleared while it runs
            h(args...);
        }
        if (--depth_ == 0) Compact();
    }
    void operator()(Args... args) { Invoke(args...); }

private:
    struct Slot {
        Id id;
        Handler handler;
    };
    void Compact() {
        std::erase_if(slots_, [](const Slot& s) { return !s.handler; });
    }
    std::vector<Slot> slots_;
    Id nextId_ = 1;
    int depth_ = 0;
};

}  // namespace dm
