// The scenes list of a content folder (scenes.json, as --content-dir finds
// it): any bytes as the list of a folder, the folder found, the list read
// and its first scene asked for (the folder has no scene files).
#include "engine/assets/SceneManager.h"
#include "engine/runtime/ContentLocator.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    dm::Engine& engine = dm::fuzz::SharedEngine();
    static const std::filesystem::path folder = [] {
        auto d = dm::fuzz::ScratchDir() / "content";
        std::filesystem::create_directories(d);
        return d;
    }();
    dm::fuzz::WriteFile(folder / "scenes.json", data, size);
    dm::ContentFolders found;
    std::string why;
    if (!dm::ContentLocator::Find(folder.string(), found, why)) return 0;
    dm::SceneManager& scenes = engine.scenes();
    if (!scenes.Init(found.content)) return 0;
    for (const std::string& name : scenes.buildScenes()) (void)scenes.IsKnown(name);
    if (!scenes.firstScene().empty() && scenes.LoadScene(scenes.firstScene())) scenes.ProcessLoads();
    return 0;
}
