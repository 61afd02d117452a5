/*
 * Times how long the audio mixer takes to fill one output buffer while many looping sources play.
 * Tone builds a mono and a stereo clip in memory, the sources share these two, and the loop then
 * times Mix. The runtime is made first, then the audio types are registered, and the mixer and
 * sources follow.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RegisterAudio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/Runtime.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace {

// A looping tone at 22050 Hz, so that every voice is resampled.
std::shared_ptr<dm::AudioClip> Tone(int channels, float freq) {
    // One second of sound, so 440 Hz and 660 Hz both fit in whole cycles and the loop closes
    // without a jump.
    const int frames = 22050;
    std::vector<float> s;
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            s.push_back(0.1f * std::sin(2.0f * std::numbers::pi_v<float> * freq * static_cast<float>(i) / 22050.0f));
    return std::make_shared<dm::AudioClip>(std::move(s), channels, 22050);
}

// What one 10 ms device buffer costs with 32 sounds playing at once:
// mono and stereo clips, each at its own volume and pitch.
void BM_AudioMix32Sources(benchmark::State& state) {
    dm::EngineOptions options;
    options.openPreferences = false;
    dm::Runtime runtime(options);
    dm::RegisterAudio();
    dm::AudioMixer& mixer = dm::AudioMixer::Ensure();
    const auto mono = Tone(1, 440.0f);
    const auto stereo = Tone(2, 660.0f);
    // Volume runs from 0.2 to 0.82 and pitch from 0.5 to 2.05, reached at i = 31.
    for (int i = 0; i < 32; ++i) {
        auto* src = dm::GameObject::Create("Voice")->AddComponent<dm::AudioSource>();
        src->SetClip(i % 2 ? stereo : mono);
        src->SetLoop(true);
        src->SetVolume(0.2f + 0.02f * static_cast<float>(i));
        src->SetPitch(0.5f + 0.05f * static_cast<float>(i));
        src->Play();
    }
    std::vector<float> out(2 * 441);
    for (auto _ : state) {
        mixer.Mix(out.data(), 441);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["voices"] = mixer.voiceCount();
}
BENCHMARK(BM_AudioMix32Sources)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
