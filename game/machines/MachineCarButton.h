#pragma once
// MachineCarButton: one of the twenty machine cars in the garage ("carport").
// It shows the car's progress, the int "MachineLock<n>" of SaveData:
//
//   below 1   locked     the car dimmed, its lock over it
//   1         earned     dimmed and locked still; its unveiling is due
//   2 and up  unlocked   full colour, the lock hidden
//
// The scene's controller (CarportScene) calls RefreshFromProgress on every
// button once the scene has loaded; the screen (CarportScreen) then starts
// UnlockRoutine, on itself, for every button whose UnlockPending is set. The
// unveiling stores 2 before it shows anything, so a car is unveiled on one
// visit only, even when the visit is cut short.
//
// A tap chooses the car whatever its state: the first tap on any car of the
// screen (the screen's shared guard) dips the car, hands "machinecar_<n>" to
// the vehicle choice (SaveData::PendingMachineName) and loads
// "selectmachine" 0.25 s later. A tap is not taken while the scene loader
// is still busy (it would refuse the load); and should the loader refuse the
// load all the same while no other load takes the player away, the guard
// opens again, so the garage never stays deaf on screen.
//
// A CarNumber outside 1..20 names no car: such a button logs an error, stays
// dimmed, never unveils and takes no tap, and no key or name is made of it.
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <string>
#include <vector>

namespace dm {

class CarportScreen;
class GameObject;
class SkeletonAnimation;

class MachineCarButton : public Behaviour {
public:
    static constexpr const char* kPickScene = "selectmachine";
    static constexpr float kPickLoadDelay = 0.25f;
    static constexpr const char* kStandClip = "9_stand";
    static constexpr const char* kClickSound = "car_click";
    static constexpr const char* kUnlockSound = "car_unlock";
    // The dip of a tap: down for 0.15 s, back in 0.25 s.
    static constexpr float kDipDepth = 0.3f;
    static constexpr float kDipDownSeconds = 0.15f;
    static constexpr float kDipUpSeconds = 0.25f;
    // The unveiling: the lock opens, the car lights up 0.5 s later while
    // the lock fades in 0.3 s.
    static constexpr float kUnveilLightSeconds = 0.5f;
    static constexpr float kLockFadeSeconds = 0.3f;
    static Color LockedTint() { return {0.4f, 0.4f, 0.4f, 1.0f}; }
    static Color UnlockedTint() { return Color::white(); }

    static void Describe(Reflect<MachineCarButton>& r);

    // The screen whose guard the garage's buttons share.
    Ref<CarportScreen> OwnerScreen;
    // n of "MachineLock<n>" and "machinecar_<n>", 1 to 20.
    int CarNumber = 0;
    // What the tap's dip moves (local positions).
    Ref<GameObject> Body;
    // The car; its tint colours it whole, its running gear (the skeletons
    // under it) with it.
    Ref<SkeletonAnimation> Skeleton;
    std::string ClickClip = "10_zhendong";
    // Set by RefreshFromProgress: the stored state was 1.
    bool UnlockPending = false;
    // The lock over the car; each piece carries a position tween, which the
    // unveiling plays forward. The first is hidden on an unlocked car (the
    // others may hang below it).
    std::vector<Ref<GameObject>> LockPieces;

    // CarNumber names one of the twenty cars.
    bool HasValidCar() const;

    void RefreshFromProgress();
    // The unveiling; the screen starts it as a routine of its own.
    Routine UnlockRoutine();
    void OnClick(GameObject* sender);
    Routine ClickRoutine();

    void Start() override;

private:
    void Tint(const Color& color);
    // Logs once a visit that CarNumber names no car.
    bool CheckCar(const char* what);

    bool warnedBadCar_ = false;
};

}  // namespace dm
