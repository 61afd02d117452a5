#pragma once
// CarportScreen: the screen of the garage ("carport"): twenty machine car
// buttons in their bays, on a row that fits the screen's width, and the
// return button to the hub menu. It owns the tap guard that every car
// button shares (`canClick_`), so that only the first car tap counts.
//
// When it is created it puts the return button one unit in from the
// screen's left edge, at 6.7, and fits the row: on a narrow screen (left
// edge right of x = -12) the drag areas may rest anywhere within 3 units
// either side and the first one's glide plays; on a wide one they are
// switched off and the row stands where the scene put it. This comes before
// the drag areas' first frame, where they fix their limits.
//
// On its first frame it opens the guard, listens to the return button and
// starts UnveilEarnedCars: 0.1 s later it walks the car buttons in list
// order and starts the unveiling of each earned one (UnlockPending), 0.4 s
// apart, without waiting for one to end. The unveilings run on the screen,
// so they end with it.
//
// On a narrow screen a finger pulls the row from a car as from the wall
// between the cars (a pull chooses no car).
//
// The return button plays "button_return", pulses and asks for
// "selectgame" (StreamFadeAsync), guard or not: the loader refuses it when
// a car's load already runs, and that load takes the player away.
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

#include <vector>

namespace dm {

class ElasticDragArea;
class GameObject;
class MachineCarButton;

class CarportScreen : public Behaviour {
public:
    static constexpr const char* kReturnScene = "selectgame";
    static constexpr const char* kReturnSound = "button_return";
    // Where the return button stands: this far right of the screen's left
    // edge, at this height, in world units.
    static constexpr float kReturnInset = 1.0f;
    static constexpr float kReturnHeight = 6.7f;
    // A left edge right of this is a narrow screen: the row can be dragged.
    static constexpr float kNarrowEdge = -12.0f;
    // The drag areas' rest bounds on a narrow screen.
    static constexpr float kNarrowBound = 3.0f;
    static constexpr float kUnveilStartSeconds = 0.1f;
    static constexpr float kUnveilGapSeconds = 0.4f;

    static void Describe(Reflect<CarportScreen>& r);

    Ref<GameObject> returnButton_;
    std::vector<Ref<ElasticDragArea>> dragAreas_;
    // In the order of their unveiling.
    std::vector<Ref<MachineCarButton>> carButtons_;
    // Key "_CanClick": a car tap is taken now. A tap on a car acts only
    // while it is true and clears it, so that the first tap on any car of
    // the screen wins; the screen opens it on its first frame.
    bool canClick_ = false;

    void OnReturnClick(GameObject* sender);
    // The layout change handed to the screen hook: the return button one
    // unit further right.
    void ShiftReturnButton();
    Routine UnveilEarnedCars();
    // Fits the row to a screen whose left edge is at world x `leftEdge`.
    void FitRow(float leftEdge);

    void Awake() override;
    void Start() override;

private:
    void ForwardPullsOnCars();
};

}  // namespace dm
