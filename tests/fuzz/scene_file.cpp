// Scene files: a text read, checked and built into objects (fields, asset
// and object references) as a scene load builds them, then torn down. The
// objects are not woken: what the game's components do with the values
// they were given is theirs, not the reader's.
#include "engine/assets/Json.h"
#include "engine/assets/SceneFile.h"
#include "engine/assets/SerializeContext.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    dm::Engine& engine = dm::fuzz::SharedEngine();
    std::string error;
    auto doc = dm::Json::Parse(dm::fuzz::Text(data, size), "fuzz.scene.json", error);
    if (!doc || !dm::SceneFile::CheckDocument(*doc, "fuzz.scene.json", error)) return 0;
    dm::LoadContext ctx;
    ctx.file = "fuzz.scene.json";
    dm::SceneFile::BuildRoots(*doc, ctx);
    ctx.ResolveRefs();
    engine.DestroySceneObjects();
    return 0;
}
