#pragma once
// EarnCarButton: the dialog bubble of a vehicle panel whose car is not yet
// earned. For cars over 15 it shows the spare parts collected so far as
// "<count>/<partsNeeded>" (written once, at start; not clamped). A tap goes
// where the car is earned: the island map ("selectlevel") for cars below
// 15, a random arena "pkscenefreedom_<1..5>" for car 15 and up, after 1 s;
// touches then stop until the scene changes. The panel pops the bubble in
// and collapses it sideways (to scale (0, 0.3, 0)).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"

#include <string>

namespace dm {

class GameObject;
class TextMesh;

class EarnCarButton : public Behaviour {
public:
    static void Describe(Reflect<EarnCarButton>& r);

    static constexpr float kLoadDelay = 1.0f;
    static constexpr float kPopSeconds = 0.2f;

    int carNumber = 0;
    int partsNeeded = 0;
    Ref<TextMesh> partsText;

    // "3/10": the parts of the car and the parts it needs.
    std::string CounterText() const;
    void DialogBoxShow();
    void Hide();

    void Start() override;

private:
    void HandleClick(GameObject* clicked);
};

}  // namespace dm
