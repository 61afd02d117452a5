// Templates: a text read as a template file is, its one root built into
// objects as Instantiate builds it (without waking them), then torn down.
#include "engine/assets/Json.h"
#include "engine/assets/SceneFile.h"
#include "engine/assets/SerializeContext.h"
#include "engine/assets/Template.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    dm::Engine& engine = dm::fuzz::SharedEngine();
    std::string error;
    auto doc = dm::Json::Parse(dm::fuzz::Text(data, size), "fuzz.template.json", error);
    if (!doc) return 0;
    const auto tmpl = dm::Template::FromJson(std::move(*doc), "fuzz.template.json");
    if (!tmpl) return 0;
    dm::LoadContext ctx;
    ctx.file = tmpl->source();
    if (dm::GameObject* root = dm::SceneFile::BuildObject(tmpl->root(), nullptr, ctx)) {
        ctx.roots = {root};
        ctx.ResolveRefs();
    }
    engine.DestroySceneObjects();
    return 0;
}
