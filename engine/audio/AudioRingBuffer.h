#pragma once
// A bounded queue of stereo frames between the mixer and a sound device.
// When more is written than it holds, the oldest frames go, so the delay
// never grows past its capacity. A reader gets silence until a little is
// buffered (the priming level), and again after it has run dry, rather than
// sound broken into device-sized gaps. Not locked: the owner locks.
#include <cstddef>
#include <vector>

namespace dm {

class AudioRingBuffer {
public:
    AudioRingBuffer(std::size_t capacityFrames, std::size_t primeFrames);

    void Write(const float* stereo, std::size_t frames);
    // Fills `frames` stereo frames; what is not buffered (or not primed) is silence.
    // Returns how many frames came from the buffer.
    std::size_t Read(float* stereo, std::size_t frames);

    std::size_t buffered() const { return buffered_; }
    std::size_t capacity() const { return capacity_; }

private:
    std::vector<float> ring_;
    std::size_t capacity_;
    std::size_t prime_;
    std::size_t read_ = 0;
    std::size_t buffered_ = 0;
    bool primed_ = false;
};

}  // namespace dm
