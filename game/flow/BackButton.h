#pragma once
// BackButton: the small home button in a top corner of a scene, for a tablet
// that has no back key. A tap on it does exactly what the back key does in
// its scene: it presses the scene's BackKeyHandler.
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"
#include "engine/ui/UIEventReceiver.h"

namespace dm {

class BackButton : public Behaviour, public UIEventReceiver {
public:
    static void Describe(Reflect<BackButton>& r);

    void HandleClick() override;
};

}  // namespace dm
