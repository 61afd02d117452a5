// The JSON helper every data file goes through: a parse, and its error text.
#include "engine/assets/Json.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto doc = dm::Json::Parse(dm::fuzz::Text(data, size), "fuzz.json", error);
    // What parsed can be written out again, as the level editor and copies do.
    if (doc) (void)doc->dump();
    return 0;
}
