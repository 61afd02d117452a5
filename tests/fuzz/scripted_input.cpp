// Scripted input files (--input): any text loaded as a script, then played
// into the input state for two seconds of frames, as the binary plays it.
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    dm::fuzz::QuietLog();
    dm::ScriptedInput script;
    script.LoadText(dm::fuzz::Text(data, size), "fuzz.jsonl");
    dm::Input::Reset();
    for (int frame = 0; frame < 120; ++frame) {
        const double t = frame / 60.0;
        script.Pump(t, frame);
        dm::Input::BeginFrame(t, frame);
        (void)dm::Input::touchCount();
    }
    (void)script.Finished();
    dm::Input::Reset();
    return 0;
}
