#pragma once
// TutorialCheck: the way out of a tutorial that cannot go on. The tutorial
// is a chain of lessons; a missing link (the director, a stage, the line-cut
// tool, the block template its cuts are made from, the skateboard, the
// battle lesson) would leave a first-run child before a lesson that never
// ends. So the tutorial's pieces look at the scene when they start (the
// first of them to start does; once a scene), and a piece that finds its
// next step impossible in play says so too. Either way the tutorial gives
// up: it logs why, counts as seen ("EnterGameNum" 1, so that the title
// sends the child to the hub menu from now on), grants nothing (car 15 is
// the gift of a finished tutorial only) and goes on to the hub menu.
#include "engine/core/Ref.h"

#include <string>

namespace dm {

class GameObject;

class TutorialCheck {
public:
    // Where a tutorial that gives up goes on to.
    static constexpr const char* kWayOut = "selectgame";
    // The tutorial's scene, the one looked over when its pieces start.
    static constexpr const char* kScene = "teach";

    // Looks the scene over, once a scene; gives up when a piece is missing.
    static void AtStart();
    // What is missing or damaged, or empty when the tutorial can be played.
    static std::string Problem();
    // Logs `why`, counts the tutorial as seen and goes on to the hub menu;
    // once a scene (a second call only logs its reason).
    static void GiveUp(const std::string& why);
    // GiveUp has run in the present scene.
    static bool gaveUp() { return static_cast<bool>(gaveUp_); }

private:
    // Objects of the present scene, made to mark that it was looked over and
    // that the tutorial gave up; each goes with its scene.
    static Ref<GameObject> checked_;
    static Ref<GameObject> gaveUp_;
};

}  // namespace dm
