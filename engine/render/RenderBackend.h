#pragma once
// RenderBackend: what shows a frame's sorted draw list (a window, a software
// surface, or a recorder for tests).
#include <cstdint>
#include <string>
#include <vector>

namespace dm {

class DrawList;

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // Draws the whole list over a cleared (black) target and presents it.
    virtual void Submit(const DrawList& list) = 0;
    // The frame drawn last, read back: rows from the top, 4 bytes a pixel
    // (R, G, B, A). False when the backend keeps no pixels (`error` then
    // stays empty) or they could not be read (with the reason).
    virtual bool ReadFrame(int& /*width*/, int& /*height*/, std::vector<std::uint32_t>& /*rgba*/,
                           std::string& /*error*/) {
        return false;
    }
};

}  // namespace dm
