#pragma once
// RenderBackend: what shows a frame's sorted draw list (a window, a software
// surface, or a recorder for tests).

namespace dm {

class DrawList;

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // Draws the whole list over a cleared (black) target and presents it.
    virtual void Submit(const DrawList& list) = 0;
};

}  // namespace dm
