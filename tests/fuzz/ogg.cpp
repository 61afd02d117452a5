// Sounds: any bytes decoded as a sound file is (WAV and Ogg, told apart by
// their header); this target's seeds are Ogg files.
#include "engine/audio/AudioClip.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto clip = dm::AudioClip::FromBytes(data, size, error);
    if (clip) (void)clip->lengthSeconds();
    return 0;
}
