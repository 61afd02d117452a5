#pragma once
// A weak handle to a tween: it never keeps a tween alive, and reads inactive
// once the tween has finished, been killed or lost its target (or the engine
// that ran it is gone). Every call on an inactive handle does nothing. The
// setters return the handle, so that a tween can be set up in one chain:
//   Tweens::LocalMoveY(body, 2.0f, 0.3f).SetEase(Ease::OutBack);
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <memory>

namespace dm {

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<Tween> tween) : tween_(std::move(tween)) {}

    bool IsActive() const;
    // Active and not paused; a tween waiting out its delay is playing.
    bool IsPlaying() const;
    // Stops the tween where it is; with `complete`, first puts it at its end
    // and calls its complete callback.
    void Kill(bool complete = false);
    void Pause();
    void Play();

    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetDelay(float seconds);
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    TweenHandle& SetUpdate(UpdateType type, bool independentOfTimeScale = false);
    // Follows the unscaled clock: a time scale of 0 does not stop it.
    TweenHandle& SetIndependent(bool independentOfTimeScale = true);
    // The end value is an offset from wherever the property is when the tween
    // begins; the tween adds its changes, so it combines with other movers.
    TweenHandle& SetRelative(bool relative = true);
    TweenHandle& OnComplete(std::function<void()> f);
    TweenHandle& OnUpdate(std::function<void()> f);
    TweenHandle& OnKill(std::function<void()> f);

private:
    // The tween while it is active, else nullptr.
    Tween* Get() const;

    std::weak_ptr<Tween> tween_;
};

}  // namespace dm
