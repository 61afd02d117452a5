// The queue between the mixer and the sound device: order across the wrap,
// the oldest frames dropped when it overflows, silence when it runs dry and
// until it is primed again. And the SDL sink on SDL's dummy device.
#include "engine/audio/AudioRingBuffer.h"
#include "engine/audio/SdlSink.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace dm {
namespace {

// Stereo frames whose left and right samples are both `first`, `first + 1`, ...
std::vector<float> Frames(int first, int count) {
    std::vector<float> v;
    for (int i = 0; i < count; ++i) v.insert(v.end(), {float(first + i), float(first + i)});
    return v;
}

std::vector<float> ReadN(AudioRingBuffer& r, std::size_t n, std::size_t* taken = nullptr) {
    std::vector<float> out(2 * n, -1.0f);
    const std::size_t t = r.Read(out.data(), n);
    if (taken) *taken = t;
    return out;
}

TEST(AudioRingBuffer, KeepsOrderAcrossTheWrapAndPadsWithSilence) {
    AudioRingBuffer r(4, 0);
    r.Write(Frames(1, 3).data(), 3);
    EXPECT_EQ(ReadN(r, 2), Frames(1, 2));
    r.Write(Frames(4, 3).data(), 3);  // wraps round the end
    std::size_t taken = 0;
    std::vector<float> expect = Frames(3, 4);
    expect.insert(expect.end(), {0.0f, 0.0f});
    EXPECT_EQ(ReadN(r, 5, &taken), expect);
    EXPECT_EQ(taken, 4u);
    EXPECT_EQ(r.buffered(), 0u);
}

TEST(AudioRingBuffer, OverflowDropsTheOldestFrames) {
    AudioRingBuffer r(4, 0);
    r.Write(Frames(1, 3).data(), 3);
    r.Write(Frames(4, 3).data(), 3);  // 1 and 2 go
    EXPECT_EQ(r.buffered(), 4u);
    EXPECT_EQ(ReadN(r, 4), Frames(3, 4));
    r.Write(Frames(10, 9).data(), 9);  // more than it holds at all: the newest four
    EXPECT_EQ(ReadN(r, 4), Frames(15, 4));
}

TEST(AudioRingBuffer, WaitsUntilPrimedAgainAfterRunningDry) {
    AudioRingBuffer r(8, 3);
    r.Write(Frames(1, 2).data(), 2);
    std::size_t taken = 9;
    EXPECT_EQ(ReadN(r, 2, &taken), std::vector<float>(4, 0.0f));  // not primed yet
    EXPECT_EQ(taken, 0u);
    r.Write(Frames(3, 1).data(), 1);
    EXPECT_EQ(ReadN(r, 2), Frames(1, 2));
    ReadN(r, 2);  // one frame left: runs dry
    r.Write(Frames(7, 2).data(), 2);
    EXPECT_EQ(ReadN(r, 1, &taken), std::vector<float>(2, 0.0f));
    EXPECT_EQ(taken, 0u);
}

TEST(AudioSdlSink, OpensTheDummyDeviceAndTakesTheMix) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto sink = SdlSink::Open(44100, error);
    if (old) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
    ASSERT_NE(sink, nullptr) << error;
    const std::vector<float> second = Frames(0, 44100);
    sink->Write(second.data(), 735);
    sink->Write(second.data(), 44100);  // more than it buffers
    sink.reset();                       // closes the device while its thread may be reading
}

}  // namespace
}  // namespace dm
