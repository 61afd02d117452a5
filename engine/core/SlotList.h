#pragma once
// SlotList<T, Slot>: the live items of a system (behaviours to update,
// skeletons to advance), each of which knows its index in the list through
// its member `Slot` (-1 while not listed). Taking an item out leaves a hole,
// so that the list can be walked while handlers destroy items; Compact()
// closes the holes and renumbers. Asked for during a walk (a handler that
// tears the scene down), it waits for the next call outside one, so that no
// walk skips an item or meets one twice.
#include <cstddef>
#include <vector>

namespace dm {

template <typename T, int T::*Slot>
class SlotList {
public:
    void Add(T* item) {
        item->*Slot = static_cast<int>(items_.size());
        items_.push_back(item);
        ++live_;
    }

    // Leaves a hole where the item was; false when it was not listed here.
    bool Remove(T* item) {
        const int slot = item->*Slot;
        item->*Slot = -1;
        if (slot < 0 || slot >= static_cast<int>(items_.size()) || items_[static_cast<std::size_t>(slot)] != item)
            return false;
        items_[static_cast<std::size_t>(slot)] = nullptr;
        --live_;
        holes_ = true;
        return true;
    }

    // Calls `f` for each item listed when the walk began, holes skipped;
    // items added meanwhile wait for the next walk.
    template <typename F>
    void ForEach(F&& f) const {
        ++walks_;
        struct End {
            int& walks;
            ~End() { --walks; }
        } end{walks_};
        const std::size_t n = items_.size();
        for (std::size_t i = 0; i < n; ++i)
            if (T* item = items_[i]) f(item);
    }

    void Compact() {
        if (!holes_ || walks_ > 0) return;
        std::erase(items_, nullptr);
        for (std::size_t i = 0; i < items_.size(); ++i) items_[i]->*Slot = static_cast<int>(i);
        holes_ = false;
    }

    // Items listed and not taken out.
    int live() const { return live_; }

private:
    std::vector<T*> items_;
    int live_ = 0;
    bool holes_ = false;
    mutable int walks_ = 0;  // walks under way
};

}  // namespace dm
