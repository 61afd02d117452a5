#pragma once
// Plays the mix on the default sound device through SDL. The main thread
// writes each frame's mix into a ring buffer; the device's thread reads from
// it in SDL's callback. One mutex guards the buffer, and both sides hold it
// only to copy samples.
#include "engine/audio/AudioRingBuffer.h"
#include "engine/audio/AudioSink.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace dm {

class SdlSink : public AudioSink {
public:
    // Opens the default output device, stereo float at `sampleRate`; null
    // with the reason in `error` when there is none.
    static std::unique_ptr<SdlSink> Open(int sampleRate, std::string& error);
    ~SdlSink() override;
    SdlSink(const SdlSink&) = delete;
    SdlSink& operator=(const SdlSink&) = delete;

    void Write(const float* stereo, int frames) override;

private:
    explicit SdlSink(int sampleRate);
    static void DeviceCallback(void* user, unsigned char* stream, int bytes);
    void Fill(float* out, int frames);

    std::uint32_t device_ = 0;
    std::mutex mutex_;  // guards ring_
    AudioRingBuffer ring_;
};

}  // namespace dm
