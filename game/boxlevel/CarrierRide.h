#pragma once
// CarrierRide: what the two carriers of the box levels (the number board and
// the skateboard) share: where their rides start and end, how long the move
// takes, how a slot's marker shows a box over it, and the rides themselves.
//
// A ride is a routine of whichever component starts it; it holds the carrier
// by Ref and skips its remaining steps once the carrier is gone. Stopping a
// ride undoes nothing: a move already started runs on, and wheels it set
// turning keep turning.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenRotation.h"

#include <memory>
#include <string>
#include <vector>

namespace dm {

class Sprite;
class SpriteRenderer;

class CarrierRide {
public:
    static constexpr float kRideInStartX = -25.0f;
    static constexpr float kRideOutX = 35.0f;
    static constexpr float kRideMoveTime = 1.5f;

    // What a carrier's fades do on the way in.
    enum class Fades {
        PlayOnArrival,    // held at their beginning while it rides, played forward once it stands
        PlayWhileRiding,  // played forward as it sets off, back at their beginning once it stands
    };

    struct RideInSteps {
        std::string comeSound = {};
        std::vector<Ref<TweenAlpha>> fades = {};
        Fades fadesPlay = Fades::PlayOnArrival;
        std::vector<Ref<TweenRotation>> wheels = {};
    };

    // Puts the carrier at x = -25 (its y kept, z 0) and moves it to x = 0 in
    // 1.5 s with its wheels turning and its come sound; "aperture_appear"
    // sounds after 1.2 s; at 1.5 s the wheels stop.
    static Routine RideIn(Ref<Behaviour> carrier, RideInSteps steps);
    // Waits 0.5 s, then moves the carrier to x = 35 in 1.5 s with its go
    // sound; the wheels turn for the first 1.2 s of the move, and the ride
    // ends when they stop.
    static Routine RideOut(Ref<Behaviour> carrier, std::string goSound, std::vector<Ref<TweenRotation>> wheels);

    // The carriers' sounds: tracked, never looped, volume 1, pitch 1.
    static void PlayTracked(const std::string& name);
    // A slot's marker shows `occupied` while a held block's cell covers the
    // slot, and nothing once none does; another sprite it shows stays.
    static void MarkSlot(SpriteRenderer* marker, const std::shared_ptr<Sprite>& occupied, bool covered);
    static void SetWheelsTurning(const std::vector<Ref<TweenRotation>>& wheels, bool on);
};

}  // namespace dm
