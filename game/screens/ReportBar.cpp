/*
 * Animates one value of the learning report and, for a pillar, runs the opening and closing of its
 * detail panel. SetValue stores the fraction; Grow and Shrink, driven by the bar's visibility,
 * turn it into a scale or a height. A press goes through OnBarPress, which asks the ReportScreen
 * for leave and then reports this bar as the open one. Closing by the back key takes the opposite
 * way: the popup tells the screen, and the screen calls CloseDetail, so that both sides' state
 * changes together.
 */
#include "game/screens/ReportBar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIPopup.h"
#include "game/app/App.h"
#include "game/app/MgrTool.h"
#include "game/app/SaveData.h"
#include "game/display/SpriteNumber.h"
#include "game/display/TweenHelper.h"
#include "game/display/VisibilityNotifier.h"
#include "game/screens/ReportDetailPanel.h"
#include "game/screens/ReportScreen.h"

#include <algorithm>

namespace dm {
namespace {

using Method = TweenHelper::Method;
using Style = TweenHelper::Style;

}  // namespace

// The quoted names belong to the scene data and differ from the member names; a renamed member
// keeps its string.
void ReportBar::Describe(Reflect<ReportBar>& r) {
    r.Field("_Kind", &ReportBar::kind_);
    r.Field("_Bar", &ReportBar::bar_);
    r.Field("_Number", &ReportBar::number_);
    r.Field("_PressTarget", &ReportBar::pressTarget_);
    r.Field("_Theme", &ReportBar::theme_);
    r.Field("_Detail", &ReportBar::detail_);
    r.Field("_NewMark", &ReportBar::newMark_);
    r.Field("_Screen", &ReportBar::screen_);
    r.Method("Grow", &ReportBar::Grow);
    r.Method("Shrink", &ReportBar::Shrink);
    r.Method("CloseDetail", &ReportBar::CloseDetail);
}

void ReportBar::Start() {
    if (VisibilityNotifier* notifier = VisibilityNotifier::Get(bar_.Get())) {
        const Ref<ReportBar> self(this);
        notifier->onVisible.Add(this, [self] {
            if (self) self->Grow();
        });
        notifier->onInvisible.Add(this, [self] {
            if (self) self->Shrink();
        });
    } else {
        Log::Errorf("report bar '{}': its bar is not set; it shows no value", name());
    }
    // A point ends its setup here: the panel, the press target and the new mark belong to pillars.
    if (kind_ != ReportBarKind::Pillar) return;

    if (ReportDetailPanel* panel = detail_ ? detail_->GetComponent<ReportDetailPanel>() : nullptr) {
        panel->Fill(theme_);
        // The panel stays in the scene, shrunk away: it is open as a popup
        // view only from the press that shows it until it closes.
        UIPopup* popup = UIPopup::Of(detail_.Get());
        popup->openOnEnable = false;
        popup->Close();
        // Back goes through the screen and not straight to CloseDetail, because the screen must
        // also forget the open bar and accept clicks again.
        popup->onBack.Add([self = Ref<ReportBar>(this)] {
            if (ReportBar* bar = self.Get(); bar && bar->screen_) bar->screen_->CloseOpenBar();
        });
        detailPopup_ = Ref<UIPopup>(popup);
    }
    else
        Log::Errorf("report bar '{}' (island {}): its detail panel is not set or has no ReportDetailPanel", name(),
                    theme_);
    if (GameObject* target = pressTarget_.Get()) {
        UIEventListener::Get(target)->onPress.Add([self = Ref<ReportBar>(this)](GameObject* sender, bool pressed) {
            if (self) self->OnBarPress(sender, pressed);
        });
    } else {
        Log::Errorf("report bar '{}' (island {}): its press target is not set; it cannot be opened", name(), theme_);
    }
    // The flag is read before it is cleared, so the mark stays for this visit, or until the pillar
    // is pressed, and is gone at the next visit unless the flag has been set again.
    const bool fresh = SaveData::GetBasicBoolIsPlay(theme_);
    if (GameObject* mark = newMark_.Get()) mark->transform()->SetLocalScale(glm::vec3(fresh ? 1.0f : 0.0f));
    if (fresh) SaveData::SetBasicBoolIsPlay(theme_, false);
}

// The number changes at once, the bar only at its next Grow. 67 gives the fraction 0.67; a stored
// 130 is logged and shown as 100.
void ReportBar::SetValue(std::int32_t percent) {
    const std::int32_t shown = std::clamp(percent, 0, 100);
    if (shown != percent)
        Log::Warningf("report bar '{}': the accuracy {} % is outside 0 to 100; it shows {} %", name(), percent, shown);
    fraction_ = static_cast<float>(shown) * 0.01f;
    if (SpriteNumber* number = number_.Get()) number->ShowNumber(shown);
}

// Reads fraction_ when the tween starts, so SetValue must come first. At 50 % a pillar is scaled
// to 0.5 in y and a point rises to 0.5 * 4.6 = 2.3.
void ReportBar::Grow() {
    GameObject* bar = bar_.Get();
    if (!bar) return;
    switch (kind_) {
        case ReportBarKind::Pillar:
            TweenHelper::TweenScaleTo(bar, kGrowSeconds, {1.0f, fraction_, 1.0f}, Method::EaseInOut, Style::Once, 0.0f);
            break;
        case ReportBarKind::Point:
            TweenHelper::TweenPositionTo(bar, kGrowSeconds, {0.0f, fraction_ * kPointRise, 0.0f}, Method::EaseInOut,
                                         Style::Once, 0.0f);
            break;
    }
}

// Takes the bar back to the base line while it is out of view, so that the next Grow has a rise to
// show.
void ReportBar::Shrink() {
    GameObject* bar = bar_.Get();
    if (!bar) return;
    switch (kind_) {
        case ReportBarKind::Pillar:
            TweenHelper::TweenScaleTo(bar, kGrowSeconds, {1.0f, 0.0f, 1.0f}, Method::EaseInOut, Style::Once, 0.0f);
            break;
        case ReportBarKind::Point:
            TweenHelper::TweenPositionTo(bar, kGrowSeconds, glm::vec3(0.0f), Method::EaseInOut, Style::Once, 0.0f);
            break;
    }
}

// Scales the parent of the number, not the number itself. The parent is looked up at the first
// call and kept; while none is found, the call changes nothing and the next one looks again.
void ReportBar::ShowLabel(bool show) {
    if (!numberHolder_) {
        SpriteNumber* number = number_.Get();
        Transform* parent = number ? number->transform()->parent() : nullptr;
        if (parent) numberHolder_ = Ref<GameObject>(parent->gameObject());
    }
    if (GameObject* holder = numberHolder_.Get())
        TweenHelper::TweenScaleTo(holder, kLabelSeconds, glm::vec3(show ? 1.0f : 0.0f), Method::EaseInOut,
                                  Style::Once, 0.0f);
}

// Acts on the press, not the release, and only if the screen allows a click and this panel is
// closed. canClick must be asked before SetOpenBar, which turns the screen's flag off.
void ReportBar::OnBarPress(GameObject* /*sender*/, bool pressed) {
    ReportScreen* screen = screen_.Get();
    if (!pressed || !screen || !screen->canClick() || !canOpen_) return;
    canOpen_ = false;
    if (MgrTool* tool = App::GetMgrTool(); tool && pressTarget_) tool->PulseScale(pressTarget_.Get(), 0.2f, 1.2f);
    TweenHelper::TweenScaleTo(detail_.Get(), kDetailSeconds, glm::vec3(1.0f), Method::EaseInOut, Style::Once, 0.0f);
    // SetOpenBar closes the panel of the bar opened before, so that its popup is closed by the
    // time this one opens.
    screen->SetOpenBar(this);
    if (UIPopup* popup = detailPopup_.Get()) popup->Open();
    TweenHelper::TweenScaleTo(newMark_.Get(), kDetailSeconds, glm::vec3(0.0f), Method::EaseInOut, Style::Once, 0.0f);
}

UIPopup* ReportBar::detailPopup() const { return detailPopup_.Get(); }

// The bar may be opened again at once, before the shrinking tween ends. The screen's own record of
// the open bar is left alone; CloseOpenBar resets that.
void ReportBar::CloseDetail() {
    canOpen_ = true;
    if (UIPopup* popup = detailPopup_.Get()) popup->Close();
    TweenHelper::TweenScaleTo(detail_.Get(), kDetailSeconds, glm::vec3(0.0f), Method::EaseInOut, Style::Once, 0.0f);
}

}  // namespace dm
