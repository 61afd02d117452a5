/*
 * Sends a tap on the bubble to the place where its car can be earned. Start writes the parts
 * counter and attaches the click handler; HandleClick asks for a delayed scene load and stops
 * touches if that load was accepted. DialogBoxShow and Hide animate the bubble's scale.
 */
#include "game/arena/EarnCarButton.h"

#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/UIEventListener.h"
#include "game/app/App.h"
#include "game/app/MgrTool.h"
#include "game/app/SaveData.h"
#include "game/arena/VehiclePicker.h"
#include "game/display/TweenHelper.h"
#include "game/flow/MgrLevel.h"

#include <algorithm>

namespace dm {

void EarnCarButton::Describe(Reflect<EarnCarButton>& r) {
    r.Field("carNumber", &EarnCarButton::carNumber);
    r.Field("partsNeeded", &EarnCarButton::partsNeeded);
    r.Field("partsText", &EarnCarButton::partsText);
}

std::string EarnCarButton::CounterText() const {
    // The bubble never claims more parts than the car needs, whatever the store holds.
    const int needed = std::max(partsNeeded, 0);
    // With 10 needed, 12 stored parts read as 10/10 and 7 as 7/10; a negative need counts as 0.
    return std::to_string(std::min(SaveData::GetMachinePartNumber(carNumber), needed)) + "/" + std::to_string(needed);
}

void EarnCarButton::Start() {
    // Car 15 falls between the two tests: it gets no counter here, yet its tap leads to an arena
    // like those above it.
    if (carNumber > 15)
        if (TextMesh* label = partsText.Get()) label->SetText(CounterText());
    // The handler holds a Ref, so a click that arrives after this component is gone does nothing.
    UIEventListener::Get(gameObject())->onClick.Add([self = Ref<EarnCarButton>(this)](GameObject* clicked) {
        if (self) self->HandleClick(clicked);
    });
}

void EarnCarButton::HandleClick(GameObject* /*clicked*/) {
    bool accepted = false;
    if (carNumber < 15) {
        if (MgrLevel* loader = App::GetMgrLevel())
            accepted = loader->LoadScene("selectlevel", kLoadDelay, LoadMode::LoadingCacheStreamFadeAsync);
    } else {
        accepted = VehiclePicker::LoadRandomArena(kLoadDelay);
    }
    if (MgrTool* tool = App::GetMgrTool()) tool->PopLarge(gameObject(), 0.0f);
    // Touches stop only for a load that is under way: a tap that the loader
    // refused leaves the screen answering.
    if (accepted) VehiclePicker::StopTouches();
}

void EarnCarButton::DialogBoxShow() {
    TweenHelper::TweenScaleTo(gameObject(), kPopSeconds, glm::vec3(1.0f), UITweener::Method::EaseOut,
                              UITweener::Style::Once, 0.0f);
}

void EarnCarButton::Hide() {
    TweenHelper::TweenScaleTo(gameObject(), kPopSeconds, glm::vec3(0.0f, 0.3f, 0.0f), UITweener::Method::EaseIn,
                              UITweener::Style::Once, 0.0f);
}

}  // namespace dm
