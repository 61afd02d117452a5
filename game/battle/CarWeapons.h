#pragma once
// CarWeapons: the weapons of a battle car, as its template sets them (the
// fields stay the car's, so car templates keep their keys): the shells that
// its clip events fire, the fist that punches with them, and the laser beam
// that follows the opponent. The car's attack arms them (Arm), each clip
// event fires a shell (FireShell), the car's frame keeps the beam on the
// opponent (AimLaser) and its defeat puts them away (Stow).
//
// The routines run on the car and hold it by Ref: they do nothing once it
// has gone.
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace dm {

class BattleCar;

class CarWeapons {
public:
    // The attack begins: the laser's beam is timed for a normal or a strong
    // attack, and the fist is lifted with its sound.
    static void Arm(BattleCar& car, bool strong);
    // One shot of the attack's clip: a shell from the fire point, the last
    // of its volley marked so; the driver sits back (cheers at the last of a
    // strong one); a fist car's shell rides the glove, which punches.
    static void FireShell(BattleCar& car, bool strong);
    // Each frame: the beam, while on, glides toward the opponent.
    static void AimLaser(BattleCar& car);
    // The car is beaten: the beam goes out, the glove is put away.
    static void Stow(BattleCar& car);

    // The glove strikes past the opponent and comes back; `hold` s later it
    // is shown only when `keepFist` (more shells of the volley to come).
    static Routine Punch(Ref<BattleCar> self, bool keepFist, float hold);
    // The beam comes on after `delay` and goes out `duration` later.
    static Routine Laser(Ref<BattleCar> self, float delay, float duration);
};

}  // namespace dm
