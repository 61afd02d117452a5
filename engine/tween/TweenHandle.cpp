/*
 * Forwards calls to a tween through a weak pointer. Apart from Kill, the methods go through Get,
 * which yields null unless the tween still exists and is active, so stale and default-made handles
 * need no check by the caller. The setters return the handle whether or not anything was set,
 * which keeps a chain going after the tween has ended.
 */
#include "engine/tween/TweenHandle.h"

#include <utility>

namespace dm {

Tween* TweenHandle::Get() const {
    // The system holds the last owning pointer; the tween lives while it is listed.
    const std::shared_ptr<Tween> t = tween_.lock();
    // A tween can still be listed after it has ended, until the system's next cleanup, so
    // existence alone is not enough.
    return t && t->IsActive() ? t.get() : nullptr;
}

bool TweenHandle::IsActive() const { return Get() != nullptr; }

bool TweenHandle::IsPlaying() const {
    const Tween* t = Get();
    return t && t->IsPlaying();
}

// Tween::Kill checks the state itself, so a second call finds the tween no longer running and
// calls no callbacks.
void TweenHandle::Kill(bool complete) {
    // Keep the tween alive through its callbacks, whatever they kill.
    if (const std::shared_ptr<Tween> t = tween_.lock()) t->Kill(complete);
}

void TweenHandle::Pause() {
    if (Tween* t = Get()) t->Pause();
}

void TweenHandle::Play() {
    if (Tween* t = Get()) t->Play();
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (Tween* t = Get()) t->SetEase(ease);
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    // Has no effect once the delay has run out, as Tween::SetDelay ignores a tween that has begun.
    if (Tween* t = Get()) t->SetDelay(seconds);
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (Tween* t = Get()) t->SetLoops(loops, type);
    return *this;
}

TweenHandle& TweenHandle::SetUpdate(UpdateType type, bool independentOfTimeScale) {
    if (Tween* t = Get()) t->SetUpdate(type, independentOfTimeScale);
    return *this;
}

TweenHandle& TweenHandle::SetIndependent(bool independentOfTimeScale) {
    // SetUpdate writes both settings, so the current update type is passed back in to keep it.
    if (Tween* t = Get()) t->SetUpdate(t->updateType(), independentOfTimeScale);
    return *this;
}

TweenHandle& TweenHandle::SetRelative(bool relative) {
    if (Tween* t = Get()) t->SetRelative(relative);
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> f) {
    if (Tween* t = Get()) t->SetOnComplete(std::move(f));
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> f) {
    if (Tween* t = Get()) t->SetOnUpdate(std::move(f));
    return *this;
}

TweenHandle& TweenHandle::OnKill(std::function<void()> f) {
    if (Tween* t = Get()) t->SetOnKill(std::move(f));
    return *this;
}

}  // namespace dm
