/*
 * Moves every playing voice along by time and, when samples are wanted, adds its resampled clip to
 * one stereo buffer. OnAdvance does this from the engine's clock and Mix on request; both go
 * through MixSpan, which also ends voices and runs the limiter over the sum. Volume, pitch, mute
 * and loop are read from the owner on each pass, so a change takes hold at the next one. Finished
 * voices are only marked while a loop runs and are erased after it.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullSink.h"
#include "engine/audio/RegisterAudio.h"
#include "engine/audio/SdlSink.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace dm {

namespace {
// Clock sums of float frame times land a hair either side of a clip's
// length; the engine's own timers allow the same slack.
constexpr double kEndSlack = 1e-6;
constexpr float kMaxPitch = 3.0f;

struct Params {
    float volume;
    float pitch;
    bool loop;
};

// A negative pitch is clamped to 0, so the voice stands still instead of playing backwards. Volume
// is clamped after scaling: 0.5 with a scale of 3 gives 1. Without a source only the voice's own
// scale counts.
Params ParamsOf(const AudioVoice& v, const AudioSource* src) {
    Params p{v.volumeScale, 1.0f, false};
    if (src) {
        p.volume = src->mute() ? 0.0f : std::clamp(src->volume() * v.volumeScale, 0.0f, 1.0f);
        p.pitch = std::clamp(src->pitch(), 0.0f, kMaxPitch);
        p.loop = v.main && src->loop();
    }
    return p;
}
}  // namespace

// Emit and OnAdvance use the sink without a null check, so a missing one is replaced here; UseSink
// must likewise be given a real sink.
AudioMixer::AudioMixer(std::unique_ptr<AudioSink> sink, int sampleRate)
    : sink_(sink ? std::move(sink) : std::make_unique<NullSink>()), sampleRate_(sampleRate > 0 ? sampleRate : kDefaultSampleRate) {}

AudioMixer::~AudioMixer() = default;

AudioMixer* AudioMixer::Find() {
    Engine* e = Engine::Current();
    return e ? e->GetSystem<AudioMixer>() : nullptr;
}

AudioMixer& AudioMixer::Ensure() {
    Engine& e = Engine::Get();
    if (AudioMixer* m = e.GetSystem<AudioMixer>()) return *m;
    RegisterAudio();
    std::unique_ptr<AudioSink> sink;
    if (!e.options().headless) {
        std::string error;
        sink = SdlSink::Open(kDefaultSampleRate, error);
        if (!sink) Log::Warningf("Audio: no sound device ({}); sounds play silently", error);
    }
    // The mixer is added even without a device, so clips still advance and end. Later calls find
    // this mixer and do not try the device again.
    if (!sink) sink = std::make_unique<NullSink>();
    return *static_cast<AudioMixer*>(e.AddSystem(std::make_unique<AudioMixer>(std::move(sink))));
}

// Calls the sink at once, often from inside a loop over voices_. OnEvent must therefore not start
// or stop voices on this mixer, which would move or erase the one being handled.
void AudioMixer::Emit(AudioEventKind kind, const AudioVoice& v) {
    AudioEvent e;
    e.kind = kind;
    e.clip = v.clip ? v.clip->name() : std::string();
    e.voice = v.id;
    if (Engine* eng = Engine::Current()) {
        e.frame = eng->time().frameCount;
        e.time = eng->time().unscaledTime;
    }
    const Params p = ParamsOf(v, v.owner.Get());
    e.volume = p.volume;
    e.pitch = p.pitch;
    sink_->OnEvent(e);
}

std::uint64_t AudioMixer::Start(AudioSource* owner, std::shared_ptr<AudioClip> clip, VoiceRole role, float volumeScale) {
    // Ids begin at 1, so 0 can stand for no voice.
    if (!clip) return 0;
    AudioVoice v;
    v.id = nextId_++;
    v.clip = std::move(clip);
    v.owner = Ref<AudioSource>(owner);
    v.main = role == VoiceRole::Main;
    v.volumeScale = std::max(0.0f, volumeScale);
    if (Engine* e = Engine::Current()) v.startFrame = e->time().frameCount;
    voices_.push_back(std::move(v));
    // The local voice has been moved from, so the stored one is used from here on.
    Emit(AudioEventKind::Started, voices_.back());
    return voices_.back().id;
}

void AudioMixer::Stop(std::uint64_t voice) {
    for (AudioVoice& v : voices_)
        if (v.id == voice && !v.done) {
            v.done = true;
            Emit(AudioEventKind::Stopped, v);
        }
    RemoveDone();
}

void AudioMixer::StopAll(const AudioSource* owner) {
    for (AudioVoice& v : voices_)
        if (!v.done && v.owner == owner) {
            v.done = true;
            Emit(AudioEventKind::Stopped, v);
        }
    RemoveDone();
}

void AudioMixer::SetPaused(const AudioSource* owner, bool paused) {
    // Only a real change sends an event. The flag belongs to the voice: one started after its
    // owner was paused begins unpaused.
    for (AudioVoice& v : voices_)
        if (!v.done && v.owner == owner && v.paused != paused) {
            v.paused = paused;
            Emit(paused ? AudioEventKind::Paused : AudioEventKind::Resumed, v);
        }
}

// The pointer goes into voices_, so it holds only until a voice is next added or removed.
const AudioVoice* AudioMixer::FindVoice(std::uint64_t voice) const {
    for (const AudioVoice& v : voices_)
        if (v.id == voice && !v.done) return &v;
    return nullptr;
}

void AudioMixer::RemoveDone() {
    std::erase_if(voices_, [](const AudioVoice& v) { return v.done; });
}

void AudioMixer::Mix(float* out, int frames) {
    if (frames <= 0) return;
    // MixSpan adds to the buffer, so it must start out silent.
    std::fill(out, out + 2 * static_cast<std::size_t>(frames), 0.0f);
    MixSpan(out, frames, static_cast<double>(frames) / sampleRate_, NewVoices::Mixed);
}

void AudioMixer::OnAdvance() {
    Engine* e = Engine::Current();
    if (!e) return;
    const double dt = e->time().unscaledDeltaTime;
    // The fraction of a frame is carried over, so rounding does not let output drift from the
    // clock. At 44100 Hz, steps of 0.0101 s are 445.41 frames each and come out as 445, 445, 446.
    frameCarry_ += dt * sampleRate_;
    const int frames = static_cast<int>(std::floor(frameCarry_));
    frameCarry_ -= frames;
    float* out = nullptr;
    if (sink_->wantsSamples() && frames > 0) {
        buffer_.assign(2 * static_cast<std::size_t>(frames), 0.0f);
        out = buffer_.data();
    }
    // Called even with no buffer or zero frames: positions follow dt, not the number of samples
    // written.
    MixSpan(out, frames, dt, NewVoices::FromNextFrame);
    if (out) sink_->Write(out, frames);
}

void AudioMixer::MixSpan(float* out, int frames, double seconds, NewVoices newVoices) {
    const int frame = Engine::Current() ? Engine::Current()->time().frameCount : 0;
    // Voices may end here; events go out after the pass, in voice order.
    for (AudioVoice& v : voices_) {
        if (v.done || v.paused) continue;
        // The time being advanced passed before this voice was started, so it must not count.
        if (newVoices == NewVoices::FromNextFrame && v.startFrame == frame) continue;
        const AudioSource* src = v.owner.Get();
        if (!src) {  // its source was destroyed without stopping it
            v.done = true;
            Emit(AudioEventKind::Stopped, v);
            continue;
        }
        const Params p = ParamsOf(v, src);
        const AudioClip& clip = *v.clip;
        const double length = clip.lengthSeconds();
        const double advance = seconds * p.pitch;

        // A muted or silent voice skips the rendering but still advances below, so it is in the
        // right place when it is heard again.
        if (out && frames > 0 && p.volume > 0.0f && p.pitch > 0.0f && clip.samples() > 0) {
            const float* data = clip.data().data();
            const int n = clip.samples();
            const int ch = clip.channels();
            const double rate = clip.frequency();
            // A 22050 Hz clip at pitch 1, over 735 frames and 1/60 s, steps by 0.5: each clip
            // frame spans two output frames.
            const double step = advance / frames * rate;  // clip frames per output frame
            double at = v.position * rate;
            const double end = static_cast<double>(n);
            const float vol = p.volume;
            for (int i = 0; i < frames; ++i) {
                if (at >= end) {
                    if (!p.loop) break;
                    // A remainder rather than one subtraction, because a step can be longer than a
                    // very short clip.
                    at = std::fmod(at, end);
                }
                const int i0 = static_cast<int>(at);
                const float frac = static_cast<float>(at - i0);
                int i1 = i0 + 1;
                // The last frame has no right neighbour: a loop blends into its first frame, other
                // voices repeat the last. Either way the index stays in range.
                if (i1 >= n) i1 = p.loop ? 0 : n - 1;
                float l, r;
                if (ch == 1) {
                    l = r = data[i0] + (data[i1] - data[i0]) * frac;
                } else {
                    const float* a = data + 2 * i0;
                    const float* b = data + 2 * i1;
                    l = a[0] + (b[0] - a[0]) * frac;
                    r = a[1] + (b[1] - a[1]) * frac;
                }
                out[2 * i] += l * vol;
                out[2 * i + 1] += r * vol;
                at += step;
            }
        }

        // Advanced by time, not taken from the rendering loop, so the position is the same whether
        // or not samples were made.
        v.position += advance;
        if (v.position + kEndSlack >= length) {
            // A clip of zero length ends even when set to loop, as the remainder by 0 has no
            // value.
            if (p.loop && length > 0.0) {
                v.position = std::fmod(v.position, length);
                // A 1 s loop at 0.9999995 counts as finished, yet the remainder leaves it there;
                // it is put at 0, or it would count as finished again. From 1.25 it goes on at
                // 0.25.
                if (v.position + kEndSlack >= length) v.position = 0.0;
            } else {
                v.done = true;
                v.position = length;
                Emit(AudioEventKind::Ended, v);
            }
        }
    }
    RemoveDone();
    if (out) Limit(out, frames);
}

// No look-ahead, which would delay every sound. A frame over the threshold
// pulls the gain towards what it needs within a millisecond; the cut
// holds for a few cycles of a low tone, so that the gain does not wobble
// with the waveform, then eases back towards 1. The few samples that pass
// the threshold while the gain moves are bent smoothly under the ceiling:
// a curve of slope 1 at the threshold that nears the ceiling but never
// reaches it, and keeps two different samples different, so no top is cut
// flat.
void AudioMixer::Limit(float* out, int frames) {
    const auto coefficient = [this](double seconds) {
        // The share of the remaining distance covered per frame. At 44100 Hz the attack's 0.0005 s
        // is about 22 frames, giving roughly 0.044.
        return static_cast<float>(1.0 - std::exp(-1.0 / (seconds * sampleRate_)));
    };
    const float attack = coefficient(kLimiterAttackSeconds);
    const float release = coefficient(kLimiterReleaseSeconds);
    const int hold = static_cast<int>(std::lround(kLimiterHoldSeconds * sampleRate_));
    constexpr float kSpan = kLimiterCeiling - kLimiterThreshold;
    const auto bend = [](float v) {
        const float a = std::abs(v);
        if (a <= kLimiterThreshold) return v;
        // With the threshold at 0.9 and the ceiling at 0.977, an input of 0.977 has over = 1 and
        // comes out as 0.9385.
        const float over = (a - kLimiterThreshold) / kSpan;
        return std::copysign(kLimiterThreshold + kSpan * over / (1.0f + over), v);
    };
    for (int i = 0; i < frames; ++i) {
        float& l = out[2 * i];
        float& r = out[2 * i + 1];
        const float peak = std::max(std::abs(l), std::abs(r));
        // One gain serves both channels, so the stereo balance stays put. A peak of 1.8 asks for
        // 0.5.
        const float wanted = peak > kLimiterThreshold ? kLimiterThreshold / peak : 1.0f;
        if (wanted < limiterGain_) {
            limiterGain_ += (wanted - limiterGain_) * attack;
            // Restarted on every frame that still needs a deeper cut, so the hold runs from the
            // last of them.
            limiterHold_ = hold;
        } else if (limiterHold_ > 0) {
            --limiterHold_;
        } else if (limiterGain_ < 1.0f) {
            // The release never rises past what this frame can take.
            limiterGain_ = std::min(wanted, limiterGain_ + (1.0f - limiterGain_) * release);
            // The approach to 1 would otherwise go on in ever smaller steps; at exactly 1, quiet
            // frames skip the scaling below.
            if (limiterGain_ > 0.99999f) limiterGain_ = 1.0f;
        }
        if (limiterGain_ < 1.0f || peak > kLimiterThreshold) {
            l = bend(l * limiterGain_);
            r = bend(r * limiterGain_);
        }
    }
}

}  // namespace dm
