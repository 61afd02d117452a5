#pragma once
// SparePartReward: the spare-part bar of the free arena. Every round the
// player wins flies one spare part into a small bar at the top right of the
// screen; the bar serves the lowest machine car of 16 to 20 not yet earned
// and fills towards that car's target (10, 10, 20, 25, 30 parts). With a
// full bar, leaving the arena drops a gift box; a tap opens it, earns the
// car ("MachineLock<n>" = 1), reveals its picture and loads "selectmachine".
// Once car 20 is earned the reward hides itself for good: its flights then
// only sound.
//
// The arena drives it: CollectPart for every round won and DropGiftBox in
// place of its own leave when isFull. Both routines are run by the arena on
// its own object; the opening runs on the reward's object. Progress lives
// only in SaveData ("MachinePartNumber<n>", "MachineLock<n>").
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/TweenAlpha.h"
#include "game/battle/GiftBox.h"

#include <array>
#include <memory>
#include <vector>

namespace dm {

class SparePartReward : public Behaviour {
public:
    static void Describe(Reflect<SparePartReward>& r);

    static constexpr int kFirstCar = 16;
    static constexpr int kLastCar = 20;
    static constexpr int kCars = kLastCar - kFirstCar + 1;

    // Scene settings.
    Ref<Transform> barAnchor;       // the bar's root, placed at the top right when the reward starts
    Ref<SpriteRenderer> carIcon;    // the picture of the car being earned
    std::vector<std::shared_ptr<Sprite>> carSprites;  // pictures of cars 16 ... 20
    Ref<Transform> barFill;         // its local x scale is the fraction collected
    Ref<TweenAlpha> barGlow;        // a flash per part; pulses while the bar is full
    std::vector<Ref<GameObject>> partObjects;  // the part that flies, per car 16 ... 20
    Ref<GameObject> giftBox;        // inactive until it falls in
    Ref<SkeletonAnimation> giftBoxAnimation;  // "chuxian", "idle", "dianji", "dakai"
    Ref<ParticleSystem> openEffect;
    std::vector<Ref<GameObject>> carReveals;  // what the open box shows, per car 16 ... 20

    // Parts each car needs, cars 16 to 20: a fixed table, not scene data.
    std::array<int, kCars> partTargets{10, 10, 20, 25, 30};

    // Set when the reward starts (all stay 0 or empty when it hides itself).
    int carNumber = 0;   // the car served, 16 ... 20
    int partCount = 0;   // parts collected for it
    int partTarget = 0;  // parts it needs
    Ref<GameObject> partObject;
    std::vector<Ref<SpriteRenderer>> partSprites;
    Ref<GameObject> carReveal;

    // The bar is full and a gift box is due when the arena is left.
    bool isFull = false;
    // The fallen box waits for a tap.
    bool canOpenBox = false;

    // One part flies into the bar; it is counted and saved 2.8 s after the
    // routine starts (only the sound plays while the reward is hidden).
    Routine CollectPart();
    // The gift box falls in and, 1.2 s later, waits for a tap.
    Routine DropGiftBox();
    // The box opens: the car is earned, shown, and "selectmachine" loads.
    Routine OpenGiftBox();

    // Lays the fill and the glow out from the count and sets isFull.
    void RefreshBar();
    // Counts one part, saves it, pulses the icon and updates fill and glow.
    void AddPart();
    // A layout change offered to the screen hook (which never runs it).
    void ShiftBarLeft();

    void Start() override;
    void OnGUI() override;

private:
    // The fill's x scale for the present count, 0 to 1.
    float FillFraction() const;
    void ApplyFill();
    void PulseGlow();
    // Fades every collected sprite of the part to `alpha` in 0.2 s.
    void FadePart(float alpha);

    // The gift box of the car served: the scene's box, its reveal.
    GiftBox Gift() const;

    static Routine FlightSteps(Ref<SparePartReward> self);
    static Routine FallSteps(Ref<SparePartReward> self);
    static Routine OpenSteps(Ref<SparePartReward> self);
};

}  // namespace dm
