/*
 * Joins a folder prefix and a name into one path and makes a single lookup with it; the typed load
 * in the header also goes through PathOf, so a new root needs just one case here.
 */
#include "game/app/MgrResource.h"

namespace dm {

void MgrResource::Describe(Reflect<MgrResource>& /*r*/) {}

std::optional<std::string> MgrResource::PathOf(const std::string& name, ResourceRoot root) {
    switch (root) {
        case ResourceRoot::Root: return name;
        case ResourceRoot::JsonRoot: return "Jsons/" + name;
        case ResourceRoot::PrefabRoot: return "Prefabs/" + name;
        case ResourceRoot::AnimationRoot: return "Animations/" + name;
        case ResourceRoot::TextureRoot: return "Textures/" + name;
        case ResourceRoot::AudioRoot: return "Audios/" + name;
    }
    // An enum class can hold any number of its underlying type, so a cast value such as 9 matches
    // no case and ends up here.
    return std::nullopt;
}

std::shared_ptr<Asset> MgrResource::LoadResource(const std::string& name, ResourceRoot root) const {
    const auto path = PathOf(name, root);
    if (!path) return nullptr;
    return Resources::Load(*path);
}

}  // namespace dm
