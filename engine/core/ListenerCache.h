#pragma once
// ListenerCache<I>: the behaviours of an object that implement a module's
// listener interface I (contact notices, visibility notices), in component
// order. They are found once an object and kept until its list of
// components changes, so that a notice reaches its listeners without a cast
// over every component each time.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace dm {

template <typename I>
class ListenerCache {
public:
    struct Listener {
        Ref<Behaviour> behaviour;
        I* listener;  // the same component, as its interface
    };

    // The listeners of a live object. The list is the cache's: a caller that
    // runs handlers (which may add or remove components) copies it first.
    const std::vector<Listener>& Of(GameObject* go) {
        Entry& e = entries_[go];
        // An entry whose object is gone belongs to an earlier object at that address.
        if (e.object.Get() != go || e.version != go->componentListVersion()) {
            e.object = Ref<GameObject>(go);
            e.version = go->componentListVersion();
            e.listeners.clear();
            for (const auto& c : go->components()) {
                if (c->IsDestroyed()) continue;
                if (auto* b = dynamic_cast<Behaviour*>(c.get()))
                    if (auto* l = dynamic_cast<I*>(b)) e.listeners.push_back({Ref<Behaviour>(b), l});
            }
        }
        return e.listeners;
    }

    // Forgets the objects that are gone.
    void Prune() {
        std::erase_if(entries_, [](const auto& kv) { return !kv.second.object; });
    }

private:
    struct Entry {
        Ref<GameObject> object;
        std::uint32_t version = 0;
        std::vector<Listener> listeners;
    };
    std::unordered_map<const GameObject*, Entry> entries_;
};

}  // namespace dm
