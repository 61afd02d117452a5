#pragma once
// ReportScreen: the controller of the learning report ("report"). It shows
// what the child has learned from the statistics the battles leave in the
// progress store: one pillar per island (the share of right answers in the
// island's battles; a press opens the island's detail panel), the free
// arena's three figures (questions, right answers, overall accuracy) and a
// line chart of the last 20 arena battles, oldest on the left, whose values
// a switch shows or hides. The chart's window shows the newest 10 of them
// (its caption says so); a point that no battle has filled yet is not drawn
// and the line joins only the battles played. The return button goes back
// to the hub menu.
//
// The screen only reads the statistics; the pillars clear their own flags
// of new results. Everything is read once, on the first frame.
//
// The chart is built for 20 points, one unit apart: up to 10 battles it
// stands still, from 11 to 19 it moves one unit left per battle beyond 10,
// so that the newest battle is always the right-most point in view.
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "game/flow/MgrScene.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace dm {

class GameObject;
class LineRenderer;
class ReportBar;
class TextMesh;
class Transform;

class ReportScreen : public MgrScene {
public:
    static constexpr const char* kReturnScene = "selectgame";
    static constexpr int kChartBattles = 20;
    // Where the return button stands: this far right of the screen's left
    // edge, at this height, in world units.
    static constexpr float kReturnInset = 1.0f;
    static constexpr float kReturnHeight = 6.4f;
    static constexpr float kSwitchKnobX = 0.5f;
    static constexpr int kChartLineOrder = 91;

    static void Describe(Reflect<ReportScreen>& r);

    Ref<GameObject> returnButton_;
    std::vector<Ref<ReportBar>> themeBars_;
    Ref<ReportBar> openBar_;
    Ref<Transform> chartContent_;
    Ref<TextMesh> totalText_;
    Ref<TextMesh> rightText_;
    Ref<TextMesh> accuracyText_;
    std::int32_t freedomAllCount_ = 0;
    std::int32_t freedomRightCount_ = 0;
    std::int32_t freedomAccuracy_ = 0;
    Ref<LineRenderer> chartLine_;
    Ref<GameObject> switchButton_;
    std::vector<Ref<ReportBar>> chartPoints_;
    std::vector<Ref<ReportBar>> shownPoints_;
    std::vector<glm::vec3> linePositions_;

    // Pillar presses are accepted: not for 0.3 s of unscaled time after a
    // pillar opens its panel (the panel is a popup view, UIPopup), so that a
    // double tap cannot open one panel and close it again by the next.
    bool canClick() const;
    bool valuesShown() const { return valuesShown_; }

    void OnReturnClick(GameObject* sender);
    void OnSwitchPress(GameObject* sender, bool pressed);
    // A pillar has just opened its detail panel: the one open before closes.
    void SetOpenBar(ReportBar* bar);
    // The open panel closes (the back key does this).
    void CloseOpenBar();
    void AllowClick();
    // The layout change handed to the screen hook: the return button one
    // unit further right.
    void ShiftReturnButton();

    void Start() override;
    void LateUpdate() override;

private:
    void FillChart();

    bool canClick_ = true;
    bool valuesShown_ = false;
};

}  // namespace dm
