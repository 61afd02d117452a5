/*
 * Runs the learning report: Start reads the saved counts once and hands them to the island
 * pillars, the arena totals and the accuracy chart. FillChart collects the points in use in
 * shownPoints_, which then sets the length of the chart line, the points LateUpdate follows and
 * the labels the switch changes. The screen also keeps at most one pillar recorded as open:
 * SetOpenBar and CloseOpenBar change openBar_ and canClick_ together, and canClick tells a pillar
 * whether its press counts.
 */
#include "game/screens/ReportScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIPopup.h"
#include "game/app/App.h"
#include "game/app/MgrAudio.h"
#include "game/app/MgrTool.h"
#include "game/app/SaveData.h"
#include "game/display/TweenHelper.h"
#include "game/display/UIHook.h"
#include "game/flow/MgrLevel.h"
#include "game/screens/ReportBar.h"
#include "game/screens/ReportPercent.h"

#include <algorithm>
#include <string>

namespace dm {

void ReportScreen::Describe(Reflect<ReportScreen>& r) {
    r.Base<MgrScene>();
    r.Field("_ReturnButton", &ReportScreen::returnButton_);
    r.Field("_ThemeBars", &ReportScreen::themeBars_);
    r.Field("_ChartContent", &ReportScreen::chartContent_);
    r.Field("_TotalText", &ReportScreen::totalText_);
    r.Field("_RightText", &ReportScreen::rightText_);
    r.Field("_AccuracyText", &ReportScreen::accuracyText_);
    r.Field("_ChartLine", &ReportScreen::chartLine_);
    r.Field("_SwitchButton", &ReportScreen::switchButton_);
    r.Field("_ChartPoints", &ReportScreen::chartPoints_);
    r.Method("AllowClick", &ReportScreen::AllowClick);
    r.Method("ShiftReturnButton", &ReportScreen::ShiftReturnButton);
}

void ReportScreen::Start() {
    MgrScene::Start();
    if (MgrAudio* audio = App::GetMgrAudio()) audio->PlayTrackedSound("report_fall_down", false, 1.0f, 1.0f);
    GameObject* back = returnButton_.Get();
    if (Camera* camera = Camera::main(); camera && back) {
        // Only x is used: the screen's left edge in world units, so that the button keeps the same
        // inset whatever the width of the view.
        const glm::vec3 edge = camera->ScreenToWorldPoint({0.0f, 0.0f, 10.0f});
        back->transform()->SetPosition({edge.x + kReturnInset, kReturnHeight, 0.0f});
    }
    UIHook::HookScreen(gameObject(), [self = Ref<ReportScreen>(this)] {
        if (self) self->ShiftReturnButton();
    }, true);
    if (back) {
        UIEventListener::Get(back)->onClick.Add([self = Ref<ReportScreen>(this)](GameObject* sender) {
            if (self) self->OnReturnClick(sender);
        });
    } else {
        Log::Error("learning report: the return button is not set; the report cannot be left but by the back key");
    }
    if (GameObject* knob = switchButton_.Get())
        UIEventListener::Get(knob)->onPress.Add([self = Ref<ReportScreen>(this)](GameObject* sender, bool pressed) {
            if (self) self->OnSwitchPress(sender, pressed);
        });

    // Islands count from 1 and the list from 0: themeBars_[0] shows island 1. The order of the
    // list in the scene therefore matters, and an empty slot is skipped without moving the others.
    for (std::size_t i = 0; i < themeBars_.size(); ++i) {
        const int theme = static_cast<int>(i) + 1;
        if (ReportBar* bar = themeBars_[i].Get())
            bar->SetValue(ReportWholePercent(SaveData::GetBasicRightTopicCount(theme),
                                             SaveData::GetBasicAllTopicCount(theme)));
    }

    freedomAllCount_ = SaveData::FreedomAllTopicCount();
    freedomRightCount_ = SaveData::FreedomRightTopicCount();
    freedomAccuracy_ = SaveData::FreedomAllAccuracy();
    if (TextMesh* t = totalText_.Get()) t->SetText(std::to_string(freedomAllCount_));
    if (TextMesh* t = rightText_.Get()) t->SetText(std::to_string(freedomRightCount_));
    if (TextMesh* t = accuracyText_.Get()) t->SetText(std::to_string(freedomAccuracy_) + "%");

    // Must run before the line is set up, because the line's length is the number of points
    // collected here.
    FillChart();
    // The line joins the battles played, and only those: a chart of three
    // battles draws three points and two strokes, one without battles none.
    if (LineRenderer* line = chartLine_.Get()) {
        line->SetSortingOrder(kChartLineOrder);
        line->SetPositionCount(static_cast<int>(shownPoints_.size()));
    }
    // One entry for each shown point; LateUpdate relies on the two lists having the same length.
    linePositions_.assign(shownPoints_.size(), glm::vec3(0.0f));
}

// Meant for a single call from Start: it adds to shownPoints_ without clearing it first.
void ReportScreen::FillChart() {
    const int count = SaveData::FreedomPKNumber();
    // Battles first..count fill the points from the left; past 20 the chart
    // holds the last 20.
    const int shown = std::clamp(count, 0, kChartBattles);
    // With 7 battles, first is 1 and battles 1 to 7 are shown; with 23, first is 4 and battles 4
    // to 23 fill the 20 points.
    const int first = count > kChartBattles ? count - kChartBattles + 1 : 1;
    if (static_cast<int>(chartPoints_.size()) < shown)
        Log::Errorf("learning report: the chart has {} points, {} battles are to be shown; the rest are left out",
                    chartPoints_.size(), shown);
    for (int k = 0; k < shown && k < static_cast<int>(chartPoints_.size()); ++k) {
        ReportBar* point = chartPoints_[static_cast<std::size_t>(k)].Get();
        // An unset point drops its battle from the chart, and the line joins its neighbours
        // directly.
        if (!point) continue;
        point->SetValue(SaveData::GetFreedomOnceAccuracy(first + k));
        shownPoints_.push_back(Ref<ReportBar>(point));
    }
    // A point without a battle behind it is not drawn: a dot on the base
    // line would read as a battle with no right answer.
    for (auto k = static_cast<std::size_t>(shown); k < chartPoints_.size(); ++k)
        if (ReportBar* point = chartPoints_[k].Get()) point->gameObject()->SetActive(false);
    if (Transform* content = chartContent_.Get()) {
        // Moves the chart one unit left for each battle past the tenth, ten at most: 5 battles
        // give 0, 14 give -4, 20 or more give -10. The inner clamp comes before the subtraction,
        // so that an extreme count from the store cannot overflow it.
        const float x = static_cast<float>(std::clamp(10 - std::clamp(count, 0, 100), -10, 0));
        content->SetLocalPosition({x, 0.0f, 0.0f});
    }
}

// The dots move by tween as they come into and go out of view, so the line reads their positions
// anew on each call. It is left alone while its position count differs from the list, which keeps
// the indices valid.
void ReportScreen::LateUpdate() {
    LineRenderer* line = chartLine_.Get();
    if (!line || line->positionCount() != static_cast<int>(linePositions_.size())) return;
    for (std::size_t i = 0; i < linePositions_.size(); ++i) {
        const ReportBar* point = shownPoints_[i].Get();
        // The tween moves the bar object inside the point, not the point itself, so the line must
        // follow bar_.
        const GameObject* dot = point ? point->bar_.Get() : nullptr;
        // A dot that is gone leaves its last position in the list, and the line keeps its shape
        // there.
        if (dot) linePositions_[i] = dot->transform()->position();
        line->SetPosition(static_cast<int>(i), linePositions_[i]);
    }
}

void ReportScreen::OnReturnClick(GameObject* /*sender*/) {
    if (MgrAudio* audio = App::GetMgrAudio()) audio->PlayTrackedSound("button_return", false, 1.0f, 1.0f);
    if (MgrTool* tool = App::GetMgrTool(); tool && returnButton_) tool->PulseScale(returnButton_.Get(), 0.2f, 1.2f);
    if (MgrLevel* loader = App::GetMgrLevel()) loader->LoadScene(kReturnScene, 0.0f, LoadMode::StreamFadeAsync);
}

// Flips the state first, since the labels, the knob and the sound all go by the new value. Only
// points with a battle behind them get labels; the knob stands at the negative x while the values
// are shown.
void ReportScreen::OnSwitchPress(GameObject* /*sender*/, bool pressed) {
    if (!pressed) return;
    valuesShown_ = !valuesShown_;
    for (const Ref<ReportBar>& point : shownPoints_)
        if (ReportBar* p = point.Get()) p->ShowLabel(valuesShown_);
    if (GameObject* knob = switchButton_.Get())
        TweenHelper::TweenPositionTo(knob, 0.1f, {valuesShown_ ? -kSwitchKnobX : kSwitchKnobX, 0.0f, 0.0f},
                                     TweenHelper::Method::Linear, TweenHelper::Style::Once, 0.0f);
    if (MgrAudio* audio = App::GetMgrAudio())
        audio->PlaySound(valuesShown_ ? "button_switch_on" : "button_switch_off", 1.0f, 1.0f);
}

// Called by the pillar being opened. If A is open and B is pressed, A's panel closes and B takes
// its place; canClick_ stays false, so that further presses depend on B's popup.
void ReportScreen::SetOpenBar(ReportBar* bar) {
    canClick_ = false;
    if (ReportBar* open = openBar_.Get()) open->CloseDetail();
    openBar_ = Ref<ReportBar>(bar);
}

// The full way to close: the panel, the record of the open bar and the click flag. With no bar
// open it just allows clicks again.
void ReportScreen::CloseOpenBar() {
    if (ReportBar* open = openBar_.Get()) open->CloseDetail();
    openBar_ = Ref<ReportBar>();
    canClick_ = true;
}

// While a panel is open, another pillar may be pressed only once that panel's popup is ready, so a
// press during the opening is refused. An open bar that is gone or has no popup does not block, as
// nothing would ever become ready.
bool ReportScreen::canClick() const {
    if (canClick_) return true;
    const ReportBar* open = openBar_.Get();
    const UIPopup* panel = open ? open->detailPopup() : nullptr;
    return !panel || panel->ready();
}

// Sets the flag alone; an open panel stays open and recorded. Describe also offers it by name.
void ReportScreen::AllowClick() { canClick_ = true; }

// Moves the button one unit right from where it stands, in local space; repeated calls add up.
void ReportScreen::ShiftReturnButton() {
    if (GameObject* back = returnButton_.Get()) {
        glm::vec3 p = back->transform()->localPosition();
        p.x += 1.0f;
        back->transform()->SetLocalPosition(p);
    }
}

}  // namespace dm
