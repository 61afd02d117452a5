// Asset bundles (zip files): any bytes loaded as a bundle, every asset it
// lists read through its loader, its scenes made known, then unloaded.
#include "engine/assets/AssetBundle.h"
#include "engine/assets/SceneManager.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    dm::Engine& engine = dm::fuzz::SharedEngine();
    auto bundle = dm::AssetBundle::LoadFromMemory(std::string(dm::fuzz::Text(data, size)), "fuzz");
    if (!bundle) return 0;
    for (const std::string& name : bundle->GetAllAssetNames()) (void)bundle->LoadAsset(name);
    for (const std::string& scene : bundle->GetAllScenePaths()) (void)engine.scenes().IsKnown(scene);
    bundle->Unload(true);
    return 0;
}
