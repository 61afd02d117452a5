#pragma once
// Steps the routines of one engine. Owned by the Engine.
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace dm {

class Behaviour;

namespace detail {
struct RoutineEntry {
    std::uint64_t id = 0;
    Routine::Handle handle;
    const Behaviour* host = nullptr;
    Wait wait;
    std::uint64_t parent = 0;  // the routine waiting for this one
    bool running = false;
    bool stopped = false;
    bool dead = false;
};
}  // namespace detail

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Behaviour* host, Routine routine, std::uint64_t parent = 0);
    void Stop(RoutineHandle handle);
    void StopAll(const Behaviour* host);
    void StopEverything();

    // Frame steps: the main resume pass and the end-of-frame pass.
    void ResumeMain();
    void ResumeEndOfFrame();

    int Count() const;
    int CountFor(const Behaviour* host) const;
    bool IsRunning(RoutineHandle handle) const;

    // The entry of a child started by `co_await routine`; false when it
    // finished inside its first step.
    bool StartChild(Routine::Handle parent, Routine child);

private:
    void Step(detail::RoutineEntry* e);
    void Finish(detail::RoutineEntry* e, bool normally);
    void Kill(detail::RoutineEntry* e);
    void Compact();
    detail::RoutineEntry* Find(std::uint64_t id) const;

    std::vector<std::unique_ptr<detail::RoutineEntry>> entries_;
    std::unordered_map<std::uint64_t, detail::RoutineEntry*> byId_;
    std::unordered_map<const Behaviour*, int> perHost_;
    std::uint64_t nextId_ = 1;
    int passDepth_ = 0;
    bool needsCompact_ = false;
};

}  // namespace dm
