#pragma once
// The headless sink: the mix goes nowhere (and is not even rendered).
#include "engine/audio/AudioSink.h"

namespace dm {

class NullSink : public AudioSink {
public:
    bool wantsSamples() const override { return false; }
    void Write(const float* /*stereo*/, int /*frames*/) override {}
};

}  // namespace dm
