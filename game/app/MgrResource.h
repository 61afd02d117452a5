#pragma once
// MgrResource: loads assets built into the resources by a name and a root
// folder ("Audios/" + "car_click"). It keeps nothing: every call goes to the
// engine's resource loader. A path that names no asset, or a root outside
// ResourceRoot, gives null without a message; each caller decides what that
// means.
#include "engine/assets/Asset.h"
#include "engine/assets/Resources.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"
#include "game/app/ResourceRoot.h"

#include <memory>
#include <optional>
#include <string>

namespace dm {

class MgrResource : public Behaviour {
public:
    static void Describe(Reflect<MgrResource>& r);

    // The folder prefix of a root ("" for Root); nothing for a value outside the enumeration.
    static std::optional<std::string> PathOf(const std::string& name, ResourceRoot root);

    // The asset at the path, of whichever type is found there first.
    std::shared_ptr<Asset> LoadResource(const std::string& name, ResourceRoot root) const;
    // The asset of type T at the path; another type at that path does not count.
    template <typename T>
    std::shared_ptr<T> LoadResource(const std::string& name, ResourceRoot root) const {
        const auto path = PathOf(name, root);
        if (!path) return nullptr;
        return Resources::Load<T>(*path);
    }
};

}  // namespace dm
