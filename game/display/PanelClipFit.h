#pragma once
// PanelClipFit: at start, fits the clip region of the panel on its object to
// the screen: 2000 units wide and the screen's height (at 1024 units across)
// less a band of `margin` units at the top, for a panel at the screen's top.
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"

namespace dm {

class PanelClipFit : public Behaviour {
public:
    static void Describe(Reflect<PanelClipFit>& r);

    float margin = 60.0f;

    void Start() override;
};

}  // namespace dm
