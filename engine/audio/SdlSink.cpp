#include "engine/audio/SdlSink.h"

#include "engine/core/Log.h"

#include <SDL.h>

namespace dm {

namespace {
// A quarter of a second of buffered sound at most: when the frame clock runs
// ahead of the device, the oldest frames are dropped rather than letting the
// delay grow.
constexpr double kBufferSeconds = 0.25;
constexpr int kDeviceFrames = 1024;
}  // namespace

SdlSink::SdlSink(int sampleRate)
    : ring_(static_cast<std::size_t>(sampleRate * kBufferSeconds), 2 * static_cast<std::size_t>(kDeviceFrames)) {}

std::unique_ptr<SdlSink> SdlSink::Open(int sampleRate, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlSink> sink(new SdlSink(sampleRate));
    SDL_AudioSpec want{};
    want.freq = sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kDeviceFrames;
    want.callback = &SdlSink::DeviceCallback;
    want.userdata = sink.get();
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the device really plays.
    sink->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (sink->device_ == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    SDL_PauseAudioDevice(sink->device_, 0);
    Log::Infof("audio driver: {} ({} Hz, {} channels)", SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?",
               have.freq, have.channels);
    return sink;
}

SdlSink::~SdlSink() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);  // waits for a running callback
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlSink::Write(const float* stereo, int frames) {
    if (frames <= 0) return;
    std::lock_guard lock(mutex_);
    ring_.Write(stereo, static_cast<std::size_t>(frames));
}

void SdlSink::Fill(float* out, int frames) {
    std::lock_guard lock(mutex_);
    ring_.Read(out, static_cast<std::size_t>(frames));
}

void SdlSink::DeviceCallback(void* user, unsigned char* stream, int bytes) {
    static_cast<SdlSink*>(user)->Fill(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

}  // namespace dm
