/*
 * Passes playback requests to the mixer and keeps just the id of the main clip's voice, with 0 for
 * none. Starting a sound gets the mixer through Ensure, while stopping, pausing and queries use
 * Find and do nothing, or report silence, without one. Queries look the id up afresh, so a voice
 * the mixer no longer has reads as not playing, at time 0.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace dm {

void AudioSource::Describe(Reflect<AudioSource>& r) {
    r.Field("clip", &AudioSource::clip_);
    r.Field("loop", &AudioSource::loop_);
    r.Field("volume", &AudioSource::volume_);
    r.Field("pitch", &AudioSource::pitch_);
    r.Field("mute", &AudioSource::mute_);
    r.Field("playOnAwake", &AudioSource::playOnAwake_);
    r.Method("Play", &AudioSource::Play);
    r.Method("Stop", &AudioSource::Stop);
    r.Method("Pause", &AudioSource::Pause);
    r.Method("UnPause", &AudioSource::UnPause);
}

void AudioSource::SetVolume(float v) { volume_ = std::clamp(v, 0.0f, 1.0f); }

bool AudioSource::CanPlay() const {
    if (isActiveAndEnabled()) return true;
    Log::Warningf("Can not play a disabled audio source ('{}')", gameObject() ? name() : std::string());
    return false;
}

void AudioSource::Play() {
    if (!clip_ || !CanPlay()) return;
    AudioMixer& m = AudioMixer::Ensure();
    // The old voice is stopped before its id is overwritten, as nothing else here remembers it.
    // One-shots go on.
    if (voice_) m.Stop(voice_);
    voice_ = m.Start(this, clip_, VoiceRole::Main, 1.0f);
}

void AudioSource::Stop() {
    // Stops by owner and not by id, because the ids of one-shots are not kept.
    if (AudioMixer* m = AudioMixer::Find()) m->StopAll(this);
    voice_ = 0;
}

void AudioSource::Pause() {
    if (AudioMixer* m = AudioMixer::Find()) m->SetPaused(this, true);
}

void AudioSource::UnPause() {
    if (AudioMixer* m = AudioMixer::Find()) m->SetPaused(this, false);
}

bool AudioSource::isPlaying() const {
    const AudioMixer* m = voice_ ? AudioMixer::Find() : nullptr;
    const AudioVoice* v = m ? m->FindVoice(voice_) : nullptr;
    return v && !v->paused;
}

float AudioSource::time() const {
    const AudioMixer* m = voice_ ? AudioMixer::Find() : nullptr;
    const AudioVoice* v = m ? m->FindVoice(voice_) : nullptr;
    return v ? static_cast<float>(v->position) : 0.0f;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip || !CanPlay()) return;
    // The new voice's id is dropped, which is why isPlaying and time ignore one-shots.
    AudioMixer::Ensure().Start(this, std::move(clip), VoiceRole::OneShot, volumeScale);
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

}  // namespace dm
