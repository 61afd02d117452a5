#pragma once
// VehiclePanel: the panel of one vehicle slot, shown while its slot is the
// selected one. Its go button is the panel's visible body (the car, its
// host dinosaur, the go plate); its dialog bubble, for a car not yet
// earned, is an EarnCarButton. Full colour for an earned car, grey for a
// locked one. The host dinosaur greets when the panel shows, varies its
// idle every 4 s and cheers when the car is chosen.
//
// A click on the go button runs every handler bound to it (one per
// BindGoButton), each with the lock state and car number it was bound
// with: a locked car of 15 or more goes to a random arena to be earned
// (the saved car is kept); any other car is saved as the arena car and a
// random arena loads after 2 s.
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"

#include <vector>

namespace dm {

class EarnCarButton;
class GameObject;
class SkeletonAnimation;
class SpriteRenderer;

class VehiclePanel : public Behaviour {
public:
    static void Describe(Reflect<VehiclePanel>& r);

    static constexpr float kDialogDelay = 0.3f;
    static constexpr float kIdleVariationPeriod = 4.0f;
    static constexpr float kShownScale = 1.5f;
    static constexpr int kFirstArenaCar = 15;

    bool locked = false;
    Ref<GameObject> goButton;
    Ref<SkeletonAnimation> tintedSkeleton;
    Ref<SkeletonAnimation> extraTintedSkeleton;
    Ref<SkeletonAnimation> dinosaur;
    Ref<EarnCarButton> earnCarButton;
    // Collected again at every tint.
    std::vector<Ref<SpriteRenderer>> goButtonSprites;

    void Show();
    void Hide();
    void BindGoButton(bool carLocked, int carNumber);
    void Cheer();
    void TintUnlocked();
    void TintLocked();
    void DialogBoxShow();
    void DinosaurOtherIdle();

private:
    void Tint(const Color& colour);
    // Plays `first` once on track 0, then "3_idle" looped.
    void PlayThenIdle(const char* first);
    void Go(bool carLocked, int carNumber);
};

}  // namespace dm
