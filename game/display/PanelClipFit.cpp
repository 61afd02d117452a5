/*
 * Sets the panel's clip rectangle once, at start, from the screen's proportions.
 */
#include "game/display/PanelClipFit.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/UIPanel.h"

namespace dm {

void PanelClipFit::Describe(Reflect<PanelClipFit>& r) { r.Field("margin", &PanelClipFit::margin); }

void PanelClipFit::Start() {
    UIPanel* panel = GetComponent<UIPanel>();
    if (!panel) {
        Log::Errorf("PanelClipFit '{}': no panel on the object", name());
        return;
    }
    const int width = Input::screenWidth();
    if (width <= 0) return;
    const float s = static_cast<float>(Input::screenHeight()) * 1024.0f / static_cast<float>(width);
    // The rectangle is given by centre and size: at 1024 by 768 with margin 60, centre y is -414
    // and height 708, spanning -60 to -768.
    panel->SetRect(0.0f, -s * 0.5f - margin * 0.5f, 2000.0f, s - margin);
}

}  // namespace dm
