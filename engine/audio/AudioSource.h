#pragma once
// A component that plays a clip through the engine's mixer. The mixer owns
// the playback state: it advances by the engine's unscaled clock, so a
// non-looping clip ends exactly when its length (divided by the pitch) has
// passed, headless or not. Disabling the component, deactivating its object
// or destroying it stops its sounds.
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"

#include <cstdint>
#include <memory>

namespace dm {

class AudioClip;

class AudioSource : public Behaviour {
public:
    static void Describe(Reflect<AudioSource>& r);

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // The clip of the next Play; a sound that already plays goes on.
    void SetClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }
    bool loop() const { return loop_; }
    void SetLoop(bool on) { loop_ = on; }
    // 0 to 1; read by the mixer every frame, so a change is heard at once.
    float volume() const { return volume_; }
    void SetVolume(float v);
    // Playback speed; 0 to 3 (values outside are clamped when mixed).
    float pitch() const { return pitch_; }
    void SetPitch(float p) { pitch_ = p; }
    bool mute() const { return mute_; }
    void SetMute(bool on) { mute_ = on; }
    // Plays the clip whenever the component is enabled (and so on waking).
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool on) { playOnAwake_ = on; }

    // Plays the clip from its start (restarting it if it plays).
    void Play();
    // Stops the clip and every one-shot of this source; the time goes back to 0.
    void Stop();
    void Pause();
    void UnPause();
    // The clip plays (not paused, not stopped, not ended). One-shots do not count.
    bool isPlaying() const;
    // Playback position of the clip in seconds; 0 when it does not play.
    float time() const;
    // Plays a clip once over whatever plays, at the source's volume times `volumeScale`.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool CanPlay() const;

    std::shared_ptr<AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool mute_ = false;
    bool playOnAwake_ = true;
    std::uint64_t voice_ = 0;  // the mixer's voice of the clip
};

}  // namespace dm
