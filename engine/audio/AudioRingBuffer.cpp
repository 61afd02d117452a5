/*
 * Keeps stereo frames in a circular array described by a read position and a fill count, from
 * which the write position is worked out. Write makes room by moving the read position forward,
 * and Read opens or closes its output with the primed flag. Both change the same positions, so the
 * two calls must not overlap.
 */
#include "engine/audio/AudioRingBuffer.h"

#include <algorithm>
#include <cstring>

namespace dm {

// A capacity of at least 1 keeps the modulo steps from dividing by zero. The priming level is
// capped at the capacity, since a higher one could never be reached.
AudioRingBuffer::AudioRingBuffer(std::size_t capacityFrames, std::size_t primeFrames)
    : ring_(2 * std::max<std::size_t>(capacityFrames, 1), 0.0f),
      capacity_(std::max<std::size_t>(capacityFrames, 1)),
      prime_(std::min(primeFrames, capacity_)) {}

void AudioRingBuffer::Write(const float* stereo, std::size_t frames) {
    if (frames > capacity_) {  // only the newest part fits
        stereo += 2 * (frames - capacity_);
        frames = capacity_;
    }
    if (buffered_ + frames > capacity_) {
        // With capacity 4 and 3 buffered, writing 2 drops 1, leaving 2 old frames and room for
        // both new ones.
        const std::size_t drop = buffered_ + frames - capacity_;
        read_ = (read_ + drop) % capacity_;
        buffered_ -= drop;
    }
    std::size_t at = (read_ + buffered_) % capacity_;
    for (std::size_t done = 0; done < frames;) {
        // Copies up to the array's end, then carries on from index 0, so two runs are enough.
        const std::size_t run = std::min(frames - done, capacity_ - at);
        std::memcpy(&ring_[2 * at], stereo + 2 * done, run * 2 * sizeof(float));
        done += run;
        at = (at + run) % capacity_;
    }
    buffered_ += frames;
}

std::size_t AudioRingBuffer::Read(float* stereo, std::size_t frames) {
    if (!primed_ && buffered_ >= prime_) primed_ = true;
    const std::size_t take = primed_ ? std::min(frames, buffered_) : 0;
    for (std::size_t done = 0; done < take;) {
        const std::size_t run = std::min(take - done, capacity_ - read_);
        std::memcpy(stereo + 2 * done, &ring_[2 * read_], run * 2 * sizeof(float));
        done += run;
        read_ = (read_ + run) % capacity_;
    }
    buffered_ -= take;
    if (take < frames) {
        std::fill(stereo + 2 * take, stereo + 2 * frames, 0.0f);
        primed_ = false;  // ran dry: wait until a little is buffered again
    }
    return take;
}

}  // namespace dm
