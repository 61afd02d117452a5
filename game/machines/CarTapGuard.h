#pragma once
// CarTapGuard: what a garage's machine car buttons need of their screen, the
// one tap guard they share. A tap on a car acts only while `canClick_` is
// true and clears it, so that the first tap on any car of the screen wins.
// The screen (game/screens/CarportScreen) derives from it and opens the
// guard on its first frame; the buttons live a folder below the screens and
// reach their screen only through this.
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"

namespace dm {

class CarTapGuard : public Behaviour {
public:
    static void Describe(Reflect<CarTapGuard>& r) { r.Field("_CanClick", &CarTapGuard::canClick_); }

    // Key "_CanClick": a car tap is taken now.
    bool canClick_ = false;
};

}  // namespace dm
