#pragma once
// VisibilityListener: what a behaviour implements to hear when the
// renderers of its object come into the view of some camera, or leave the
// view of every camera. The render system tells its active and enabled
// listeners once a frame's world has been drawn (see RenderSystem.h).
//
//   class Blinker : public Behaviour, public VisibilityListener {
//       void OnBecameVisible() override;
//   };
namespace dm {

class VisibilityListener {
public:
    virtual ~VisibilityListener() = default;

    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
};

}  // namespace dm
