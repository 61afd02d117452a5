#pragma once
// OffscreenDeactivator: switches a target object off while its own
// renderer is off screen and on again when it comes back. At start the
// object moves (keeping its place in the world) under the shared object
// "Visible Root", out of the target, so that switching the target off does
// not hide the renderer that tells it to come back. The object's name shows
// the state: "( 0 0 )   name" while visible, "( -  - )   name" while not.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/render/VisibilityListener.h"

#include <string>

namespace dm {

class OffscreenDeactivator : public Behaviour, public VisibilityListener {
public:
    static void Describe(Reflect<OffscreenDeactivator>& r);

    // Set in the scene; when left empty, the object's parent at start.
    Ref<GameObject> switchTarget;
    const std::string& baseName() const { return baseName_; }
    // The shared root of this scene, or null before the first start.
    static Transform* visibleRoot() { return visibleRoot_.Get(); }

    void Start() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

private:
    bool RendererVisible() const;
    void Rename();

    static Ref<Transform> visibleRoot_;
    std::string baseName_;
};

}  // namespace dm
