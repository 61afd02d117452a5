#pragma once
// A sound asset: PCM samples decoded once at load time, as floats in [-1, 1],
// interleaved by channel. Read from WAV (8- or 16-bit PCM, mono or stereo)
// and Ogg Vorbis files.
#include "engine/assets/Asset.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace dm {

class AudioClip : public Asset {
public:
    // `samples` holds frames x channels values; channels is 1 or 2.
    AudioClip(std::vector<float> samples, int channels, int frequency);

    // Length in seconds.
    float length() const { return static_cast<float>(lengthSeconds()); }
    double lengthSeconds() const { return static_cast<double>(samples_) / frequency_; }
    // Sample frames per channel.
    int samples() const { return samples_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    const std::vector<float>& data() const { return data_; }

    // Decodes a file by its ending (.wav or .ogg). On failure: null, the
    // reason in `error` and nothing logged (the callers log).
    static std::shared_ptr<AudioClip> FromFile(const std::string& path, std::string& error);
    // Decodes bytes of a WAV or Ogg file, told apart by their header.
    static std::shared_ptr<AudioClip> FromBytes(const void* bytes, std::size_t size, std::string& error);

private:
    std::vector<float> data_;
    int channels_;
    int frequency_;
    int samples_;
};

}  // namespace dm
