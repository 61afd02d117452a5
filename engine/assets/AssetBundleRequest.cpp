/*
 * Holds an already loaded asset back until the frame count has passed that of its creation;
 * without a current engine it is done at once.
 */
#include "engine/assets/AssetBundleRequest.h"

#include "engine/core/Engine.h"

namespace dm {

AssetBundleRequest::AssetBundleRequest(std::shared_ptr<Asset> asset) : asset_(std::move(asset)) {
    if (Engine* e = Engine::Current()) {
        frame_ = e->time().frameCount;
    } else {
        noEngine_ = true;  // no frames will come: done at once
    }
}

bool AssetBundleRequest::isDone() const {
    if (noEngine_) return true;
    Engine* e = Engine::Current();
    return !e || e->time().frameCount > frame_;
}

}  // namespace dm
