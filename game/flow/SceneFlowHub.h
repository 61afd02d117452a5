#pragma once
// SceneFlowHub: the scene flow's side of the hub (HubSceneFlow). It keeps the
// scene loader, found or added among the hub's children when the hub sets
// itself up, and the controller of the current scene. RegisterFlowTypes
// hands the one instance to the hub. Both are kept by Ref, so a later engine
// (with its fresh hub) finds them empty.
#include "engine/core/Ref.h"
#include "game/app/HubSceneFlow.h"
#include "game/flow/MgrLevel.h"
#include "game/flow/MgrScene.h"

namespace dm {

class SceneFlowHub final : public HubSceneFlow {
public:
    static SceneFlowHub& Instance();

    void AttachLoader(App& hub) override;
    MgrLevel* loader() const override { return loader_.Get(); }
    void ForgetLoaderIn(const GameObject* root) override;

    void SetScene(MgrScene* scene) override { scene_ = scene; }
    MgrScene* scene() const override { return scene_.Get(); }
    MgrScene* MakeBareScene() override;

private:
    Ref<MgrLevel> loader_;
    Ref<MgrScene> scene_;
};

}  // namespace dm
