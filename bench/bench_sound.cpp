#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullSink.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "game/Game.h"
#include "game/app/App.h"
#include "game/app/MgrAudio.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A headless engine on the game's content, with the hub made and the clip
// already in the resource cache.
struct SoundBench {
    SoundBench() {
        dm::RegisterGameTypes();
        dm::Log::SetConsole(false);
        options.openPreferences = false;
        runtime = std::make_unique<dm::Runtime>(options);
        engine = &runtime->engine();
        dm::AudioMixer::Ensure().UseSink(std::make_unique<dm::NullSink>());
        audio = dm::App::GetMgrAudio();
        clip = dm::Resources::Load<dm::AudioClip>("Audios/car_click");
    }
    ~SoundBench() {
        engine = nullptr;
        runtime.reset();
        dm::Log::SetConsole(true);
    }
    dm::EngineOptions options;
    std::unique_ptr<dm::Runtime> runtime;
    dm::Engine* engine = nullptr;
    dm::MgrAudio* audio = nullptr;
    std::shared_ptr<dm::AudioClip> clip;
};

// A new tracked sound of a loaded clip: the object "Audio:car_click", its
// source started on the mixer, the table entry and the delayed release.
void BM_PlayTrackedSoundLoadedClip(benchmark::State& state) {
    SoundBench b;
    if (!b.audio || !b.clip) {
        state.SkipWithError("no hub or no clip");
        return;
    }
    for (auto _ : state) {
        dm::AudioSource* source = b.audio->PlayTrackedSound("car_click", false, 1.0f, 1.0f);
        benchmark::DoNotOptimize(source);
        state.PauseTiming();
        // Forget it and let the frame remove it, so every round makes a fresh sound.
        b.audio->ClearTrackedSounds();
        dm::Destroy(source->gameObject());
        b.engine->Step();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PlayTrackedSoundLoadedClip)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same name while it is tracked: the running source comes back.
void BM_PlayTrackedSoundAlreadyTracked(benchmark::State& state) {
    SoundBench b;
    if (!b.audio || !b.audio->PlayTrackedSound("car_click", true, 1.0f, 1.0f)) {
        state.SkipWithError("no hub or no clip");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(b.audio->PlayTrackedSound("car_click", true, 1.0f, 1.0f));
}
BENCHMARK(BM_PlayTrackedSoundAlreadyTracked)->Unit(benchmark::kNanosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
