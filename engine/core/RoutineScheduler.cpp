#include "engine/core/RoutineScheduler.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace dm {

namespace {
// A wait that is due now counts frame times summed in doubles; the slack
// keeps "0.3 s at 60 fps" at 18 frames.
constexpr double kTimeSlack = 1e-6;
std::uint64_t g_waitSeq = 0;
}  // namespace

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Exception(e);
    } catch (...) {
        Log::Write(LogLevel::Exception, "a routine threw an unknown exception");
    }
}

bool Routine::await_suspend(Handle parent) {
    return Engine::Get().routines().StartChild(parent, std::move(*this));
}

void detail::SetWait(Routine::Handle h, Wait wait) {
    RoutineEntry* e = h.promise().entry;
    wait.frame = Engine::Get().time().frameCount;
    wait.seq = ++g_waitSeq;
    e->wait = std::move(wait);
}

detail::WaitAwaiter WaitForSeconds(float seconds) {
    detail::Wait w;
    w.kind = detail::WaitKind::Seconds;
    w.until = Engine::Get().time().time + static_cast<double>(seconds);
    return {std::move(w)};
}

detail::WaitAwaiter WaitForSecondsRealtime(float seconds) {
    detail::Wait w;
    w.kind = detail::WaitKind::Realtime;
    w.until = Engine::Get().time().unscaledTime + static_cast<double>(seconds);
    return {std::move(w)};
}

detail::WaitAwaiter NextFrame() {
    detail::Wait w;
    w.kind = detail::WaitKind::NextFrame;
    return {std::move(w)};
}

detail::WaitAwaiter WaitForEndOfFrame() {
    detail::Wait w;
    w.kind = detail::WaitKind::EndOfFrame;
    return {std::move(w)};
}

detail::WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    detail::Wait w;
    w.kind = detail::WaitKind::Until;
    w.predicate = std::move(predicate);
    return {std::move(w)};
}

detail::WaitAwaiter WaitWhile(std::function<bool()> predicate) {
    return WaitUntil([p = std::move(predicate)] { return !p(); });
}

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

detail::RoutineEntry* RoutineScheduler::Find(std::uint64_t id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

RoutineHandle RoutineScheduler::Start(Behaviour* host, Routine routine, std::uint64_t parent) {
    auto entry = std::make_unique<detail::RoutineEntry>();
    detail::RoutineEntry* e = entry.get();
    e->id = nextId_++;
    e->handle = routine.Release();
    e->host = host;
    e->parent = parent;
    e->handle.promise().entry = e;
    entries_.push_back(std::move(entry));
    byId_[e->id] = e;
    ++perHost_[host];
    const RoutineHandle h{e->id};
    Step(e);  // the first step runs inside the call
    return h;
}

bool RoutineScheduler::StartChild(Routine::Handle parent, Routine child) {
    detail::RoutineEntry* pe = parent.promise().entry;
    const std::uint64_t childId = nextId_;
    Start(const_cast<Behaviour*>(pe->host), std::move(child), pe->id);
    detail::RoutineEntry* ce = Find(childId);
    if (!ce || ce->dead) return false;  // finished inside its first step: go on at once
    detail::Wait w;
    w.kind = detail::WaitKind::Child;
    w.child = childId;
    w.frame = Engine::Get().time().frameCount;
    pe->wait = std::move(w);
    return true;
}

void RoutineScheduler::Step(detail::RoutineEntry* e) {
    if (e->dead || e->running) return;
    if (e->stopped) {
        Kill(e);
        return;
    }
    e->running = true;
    e->wait = {};
    ++passDepth_;
    e->handle.resume();
    --passDepth_;
    e->running = false;
    if (e->handle.done()) {
        Finish(e, true);
    } else if (e->stopped) {
        Kill(e);
    }
}

void RoutineScheduler::Finish(detail::RoutineEntry* e, bool normally) {
    const std::uint64_t parent = e->parent;
    Kill(e);
    if (!parent) return;
    detail::RoutineEntry* p = Find(parent);
    if (!p || p->dead || p->wait.kind != detail::WaitKind::Child) return;
    if (normally && !p->running) {
        Step(p);  // the waiting routine goes on as soon as its child ends
    } else {
        p->wait = {};  // stopped children release their parent at the next pass
    }
}

void RoutineScheduler::Kill(detail::RoutineEntry* e) {
    if (e->dead) return;
    if (e->running) {
        e->stopped = true;  // destroyed once it suspends
        return;
    }
    e->dead = true;
    // What the wait holds (a request in a condition, say) goes now, not
    // when the entry is swept after the pass.
    e->wait = {};
    byId_.erase(e->id);
    if (auto it = perHost_.find(e->host); it != perHost_.end() && --it->second <= 0) perHost_.erase(it);
    // Children awaited by this routine end with it.
    std::vector<detail::RoutineEntry*> kids;
    for (auto& other : entries_)
        if (!other->dead && other->parent == e->id) kids.push_back(other.get());
    auto h = e->handle;
    e->handle = nullptr;
    if (h) h.destroy();  // runs the RAII clean-up of the routine's locals
    for (auto* k : kids) {
        k->parent = 0;
        Kill(k);
    }
    needsCompact_ = true;
    if (passDepth_ == 0) Compact();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (detail::RoutineEntry* e = Find(handle.id)) {
        e->stopped = true;
        const std::uint64_t parent = e->parent;
        Kill(e);
        if (detail::RoutineEntry* p = parent ? Find(parent) : nullptr; p && p->wait.kind == detail::WaitKind::Child)
            p->wait = {};
    }
}

void RoutineScheduler::StopAll(const Behaviour* host) {
    if (perHost_.find(host) == perHost_.end()) return;
    std::vector<detail::RoutineEntry*> mine;
    for (auto& e : entries_)
        if (!e->dead && e->host == host) mine.push_back(e.get());
    for (auto* e : mine) e->stopped = true;
    // Killing a parent kills its children, which may be further on in `mine`:
    // keep every entry in memory until the loop is done.
    ++passDepth_;
    for (auto* e : mine) Kill(e);
    --passDepth_;
    if (needsCompact_) Compact();
}

void RoutineScheduler::StopEverything() {
    std::vector<detail::RoutineEntry*> all;
    for (auto& e : entries_)
        if (!e->dead) all.push_back(e.get());
    for (auto* e : all) e->stopped = true;
    ++passDepth_;  // as in StopAll: entries stay in memory until the loop is done
    for (auto* e : all) {
        e->running = false;
        Kill(e);
    }
    --passDepth_;
    entries_.clear();
    byId_.clear();
    perHost_.clear();
}

void RoutineScheduler::ResumeMain() {
    const TimeState& t = Engine::Get().time();
    ++passDepth_;
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        detail::RoutineEntry* e = entries_[i].get();
        if (e->dead || e->running) continue;
        const detail::Wait& w = e->wait;
        bool due = false;
        switch (w.kind) {
            case detail::WaitKind::Ready: due = true; break;
            case detail::WaitKind::Seconds: due = t.frameCount > w.frame && t.time + kTimeSlack >= w.until; break;
            case detail::WaitKind::Realtime: due = t.frameCount > w.frame && t.unscaledTime + kTimeSlack >= w.until; break;
            case detail::WaitKind::NextFrame: due = t.frameCount > w.frame; break;
            case detail::WaitKind::Until:
                if (t.frameCount > w.frame) {
                    try {
                        due = !w.predicate || w.predicate();
                    } catch (const std::exception& ex) {
                        // A failing condition ends its routine, like an exception inside it.
                        Log::Exception(ex);
                        e->stopped = true;
                        Kill(e);
                        continue;
                    }
                }
                break;
            case detail::WaitKind::EndOfFrame:
            case detail::WaitKind::Child: break;
        }
        if (due && !e->dead) Step(e);
    }
    --passDepth_;
    if (needsCompact_) Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
    const std::uint64_t passStart = g_waitSeq;
    ++passDepth_;
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        detail::RoutineEntry* e = entries_[i].get();
        if (e->dead || e->running) continue;
        // A wait begun during this pass resumes at the end of the next frame.
        if (e->wait.kind == detail::WaitKind::EndOfFrame && e->wait.seq <= passStart) Step(e);
    }
    --passDepth_;
    if (needsCompact_) Compact();
}

void RoutineScheduler::Compact() {
    if (passDepth_ > 0) return;
    std::erase_if(entries_, [](const auto& e) { return e->dead; });
    needsCompact_ = false;
}

int RoutineScheduler::Count() const { return static_cast<int>(byId_.size()); }

int RoutineScheduler::CountFor(const Behaviour* host) const {
    auto it = perHost_.find(host);
    return it == perHost_.end() ? 0 : it->second;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    auto* e = Find(handle.id);
    return e && !e->dead;
}

}  // namespace dm
