// Skeleton files: a text read as a skeleton is, its attachments resolved
// against their atlas, and each of its clips played for a few frames on a
// skeleton in a scene, so that what the reader lets through is what the
// animation runtime can play.
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/assets/Json.h"
#include "engine/core/GameObject.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    dm::Engine& engine = dm::fuzz::SharedEngine();
    std::string error;
    const auto doc = dm::Json::Parse(dm::fuzz::Text(data, size), "fuzz.skeleton.json", error);
    if (!doc) return 0;
    auto skeleton = dm::SkeletonData::FromJson(*doc, "fuzz.skeleton.json");
    if (!skeleton) return 0;
    (void)skeleton->Resolved();
    dm::GameObject* go = engine.CreateObject("skeleton", nullptr, dm::ObjectWake::Now);
    auto* anim = go->AddComponent<dm::SkeletonAnimation>();
    anim->SetSkeletonData(skeleton);
    for (const std::string& skin : skeleton->skins()) anim->SetSkin(skin);
    // A bounded number of clips, each a few frames: a file may hold many.
    int played = 0;
    for (const dm::AnimationClip& clip : skeleton->clips()) {
        if (++played > 8) break;
        anim->SetAnimation(0, clip.name, true);
        anim->SetAnimation(1, clip.name, false);
        for (int f = 0; f < 3; ++f) anim->Advance(0.25f);
    }
    engine.DestroySceneObjects();
    return 0;
}
