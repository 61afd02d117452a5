#pragma once
// An asynchronous asset load from a bundle: the asset is handed over on a
// later frame than the one that asked for it.
#include "engine/assets/Asset.h"
#include "engine/core/Routine.h"

#include <memory>

namespace dm {

class AssetBundleRequest : public AsyncOperation {
public:
    // `asset` may be null (the bundle has nothing of that name and type).
    explicit AssetBundleRequest(std::shared_ptr<Asset> asset);

    bool isDone() const override;
    // Null until done, and when nothing was found.
    std::shared_ptr<Asset> asset() const { return isDone() ? asset_ : nullptr; }

private:
    std::shared_ptr<Asset> asset_;
    int frame_ = 0;       // the frame in which it was asked for
    bool noEngine_ = false;
};

}  // namespace dm
