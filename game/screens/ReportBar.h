#pragma once
// ReportBar: one value display of the learning report. A pillar stands for
// one island: it grows to the island's accuracy whenever it comes into
// view, marks the island when its battles left new results since the last
// visit, and opens the island's detail panel when pressed. A point is one
// dot of the arena's accuracy chart: it rises to its value whenever it comes
// into view, and the report's switch shows or hides its value label.
//
// The report screen gives each bar its value with SetValue on the screen's
// first frame; from then on the bar animates by itself. Whatever the store
// held, the height never leaves 0 to 100 %.
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace dm {

class GameObject;
class ReportScreen;
class SpriteNumber;
class UIPopup;

enum class ReportBarKind : std::int32_t { Pillar = 0, Point = 1 };

class ReportBar : public Behaviour {
public:
    static constexpr float kGrowSeconds = 0.8f;
    static constexpr float kPointRise = 4.6f;  // a point's height at 100 %
    static constexpr float kDetailSeconds = 0.2f;
    static constexpr float kLabelSeconds = 0.4f;

    static void Describe(Reflect<ReportBar>& r);

    ReportBarKind kind_ = ReportBarKind::Pillar;
    Ref<GameObject> bar_;
    Ref<SpriteNumber> number_;
    float fraction_ = 0.0f;
    Ref<GameObject> numberHolder_;
    Ref<GameObject> pressTarget_;
    std::int32_t theme_ = 0;
    Ref<GameObject> detail_;
    Ref<GameObject> newMark_;
    Ref<ReportScreen> screen_;

    // The detail panel is closed and may be opened.
    bool canOpen() const { return canOpen_; }

    void SetValue(std::int32_t percent);
    void Grow();
    void Shrink();
    void ShowLabel(bool show);
    void OnBarPress(GameObject* sender, bool pressed);
    void CloseDetail();
    // The detail panel as a popup view: open from the press that opens it
    // until it closes (pillars only; null otherwise).
    UIPopup* detailPopup() const;

    void Start() override;

private:
    bool canOpen_ = true;
    Ref<UIPopup> detailPopup_;
};

}  // namespace dm
