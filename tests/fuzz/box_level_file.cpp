// Box level files ("Jsons/BoxLevelJson_<theme>_<level>"): any text, read as
// the level loader reads it.
#include "game/boxlevel/BoxLevelFile.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    dm::fuzz::QuietLog();
    const dm::BoxLevelFile file = dm::BoxLevelFile::Parse(dm::fuzz::Text(data, size), "fuzz");
    for (int n = 1; n <= dm::BoxLevelFile::kQuestionCount; ++n)
        if (const dm::BoxLevelQuestion* q = file.Question(n)) (void)q->NeededNumber();
    return 0;
}
