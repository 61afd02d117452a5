// The learning report ("report") from its scene file, on statistics written
// into the test's data folder as the battles leave them: the whole-percent
// rule, the island pillars, the arena's figures and chart, the detail
// panels in every language, the marks of new results, the value switch and
// the return button. Touches go through the input layer only.
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "game/app/App.h"
#include "game/app/SaveData.h"
#include "game/display/SpriteNumber.h"
#include "game/flow/LoadMode.h"
#include "game/flow/MgrLevel.h"
#include "game/screens/ReportBar.h"
#include "game/screens/ReportDetailPanel.h"
#include "game/screens/ReportPercent.h"
#include "game/screens/ReportScreen.h"
#include "tests/support/Hands.h"
#include "tests/support/Play.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace dm {
namespace {

// Counts the sounds by object name, leaving out objects already destroyed or being destroyed. A
// check for 1 therefore fails on a doubled sound as well as on a silent one.
int Playing(const std::string& clip) {
    int n = 0;
    for (const auto& go : Engine::Get().objects())
        if (!go->IsDestroyed() && !go->IsDestroying() && go->name() == "Audio:" + clip) ++n;
    return n;
}

std::string Text(const Ref<TextMesh>& t) { return t ? t->text() : "<none>"; }

// Drives the report for the tests below and records what the level loader is asked for. It keeps a
// reference to the engine and its load listener captures `this`, so the engine has to outlive the
// kit, and the kit has to stay in place while loads can still be requested.
class ReportKit {
public:
    explicit ReportKit(test::TestEngine& t) : t_(t) {}

    // Runs one frame so that the scene's objects have started before a test looks at them. Each
    // call adds another listener, so a test that compares `requested` calls this once.
    void Load() {
        t_->scenes().LoadScene("report");
        t_.Frame();
        App::GetMgrLevel()->LoadRequested.Add([this](const std::string& name) {
            requested.push_back(name);
            // Read inside the callback, so `mode` holds the loader's mode at the moment of the
            // request. It stays Default until something is requested.
            mode = App::GetMgrLevel()->targetMode();
        });
    }
    // Searched for anew on each call and not cached, so the helpers built on it find the new
    // objects after the scene is loaded a second time.
    ReportScreen* screen() const { return FindObjectOfType<ReportScreen>(); }
    // Themes count from 1 and the array from 0: theme 1 is themeBars_[0]. There are six, and a
    // theme of 0 would index far outside the array.
    ReportBar* pillar(int theme) const { return screen()->themeBars_[static_cast<std::size_t>(theme - 1)].Get(); }
    // Unlike the pillars, chart points count from 0: point 0 is the oldest battle the chart holds.
    ReportBar* point(int k) const { return screen()->chartPoints_[static_cast<std::size_t>(k)].Get(); }
    ReportDetailPanel* panel(int theme) const { return pillar(theme)->detail_->GetComponent<ReportDetailPanel>(); }
    static glm::vec2 Screen(const glm::vec3& world) { return test::ScreenOf(world); }
    void Down(const glm::vec3& world) { finger_.Down(Screen(world)); }
    void Up() { finger_.Up(); }
    void Tap(const glm::vec3& world) { finger_.Tap(Screen(world)); }
    // A tap in the middle of a pillar's track.
    void TapPillar(int theme) { Tap(pillar(theme)->pressTarget_->transform()->position()); }
    // Aims kSwitchKnobX to the left of where the knob stands now, not at the knob itself. The knob
    // slides when the switch turns, so the point touched moves along with it.
    void TapSwitch() { Tap(screen()->switchButton_->transform()->position() + glm::vec3(-ReportScreen::kSwitchKnobX, 0.0f, 0.0f)); }

    std::vector<std::string> requested;
    LoadMode mode = LoadMode::Default;

private:
    test::TestEngine& t_;
    test::Finger finger_{t_};
};

// The engine is declared before the kit because the kit's constructor takes a reference to it;
// members are built in this order and destroyed in reverse.
class ReportTest : public ::testing::Test {
protected:
    void SetUp() override { RenderSystem::Ensure(); }
    // The input state and the language override are reached through static calls, not through the
    // engine member, so they are put back here or the next test would start with them.
    void TearDown() override {
        Input::Reset();
        SystemLanguage::ClearOverride();
    }
    test::TestEngine t;
    ReportKit report{t};
};

// ---------------------------------------------------------------- the percent rule

TEST(ReportPercent, WholePercentTruncatesTenthsAndRoundsHalvesToEven) {
    // The expected percent is a literal, so the rule is not worked out a second time in the test.
    struct Case {
        int right, all, percent;
    };
    // Exact halves go to the even neighbour: 1 of 8 is 12.5 and gives 12, 3 of 8 is 37.5 and gives
    // 38, 5 of 8 is 62.5 and gives 62. A total of zero or less gives 0, which rules out a division
    // by zero. The two large cases guard the arithmetic: 2000000000 times 100 does not fit in 32
    // bits.
    for (const Case c : {Case{2, 3, 67}, Case{1, 8, 12}, Case{3, 8, 38}, Case{5, 8, 62}, Case{0, 0, 0},
                         Case{4, 0, 0}, Case{3, -2, 0}, Case{1, 2, 50}, Case{1, 3, 33}, Case{1, 6, 17},
                         Case{7, 7, 100}, Case{0, 9, 0}, Case{1, 1000, 0}, Case{3000000, 4000000, 75},
                         Case{2000000000, 2000000000, 100}}) {
        SCOPED_TRACE(std::to_string(c.right) + " of " + std::to_string(c.all));
        EXPECT_EQ(ReportWholePercent(c.right, c.all), c.percent);
    }
}

// ---------------------------------------------------------------- the screen

TEST_F(ReportTest, ThePillarsTheArenaFiguresAndTheChartShowTheStoredStatistics) {
    // The islands' battles: right and all answers, and the percentages a
    // child's parent would work out.
    const int right[6] = {2, 1, 3, 0, 10, 5}, all[6] = {3, 8, 8, 0, 10, 8}, percent[6] = {67, 12, 38, 0, 100, 62};
    // The store is filled before Load, because the figures are checked straight after the scene's
    // first frame. Theme 4 has 0 of 0 and covers an island never played.
    for (int theme = 1; theme <= 6; ++theme) {
        SaveData::SetBasicRightTopicCount(theme, right[theme - 1]);
        SaveData::SetBasicAllTopicCount(theme, all[theme - 1]);
    }
    // The arena: the stored accuracy is shown as it is (96 of 120 would be 80).
    SaveData::FreedomAllTopicCount(120);
    SaveData::FreedomRightTopicCount(96);
    SaveData::FreedomAllAccuracy(79);
    SaveData::FreedomPKNumber(7);
    // Battle 1 gets 10, battle 7 gets 70: a different height for each point, so points in the
    // wrong order would show.
    for (int battle = 1; battle <= 7; ++battle) SaveData::SetFreedomOnceAccuracy(battle, battle * 10);
    LogCapture log;
    report.Load();
    ReportScreen* s = report.screen();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Playing("report_fall_down"), 1);
    // `fraction_` is the height a bar is to reach, known as soon as the scene is up, while the
    // drawn bar still has to grow. Theme 1, with 2 of 3 right, has 0.67 here and the same value as
    // its scale a second later.
    for (int theme = 1; theme <= 6; ++theme) EXPECT_FLOAT_EQ(report.pillar(theme)->fraction_, percent[theme - 1] * 0.01f);
    EXPECT_EQ(Text(s->totalText_), "120");
    EXPECT_EQ(Text(s->rightText_), "96");
    EXPECT_EQ(Text(s->accuracyText_), "79%");
    // Only points that have a battle are listed here, oldest first; the chart has twenty in all.
    ASSERT_EQ(s->shownPoints_.size(), 7u);
    for (int k = 0; k < 7; ++k) EXPECT_EQ(s->shownPoints_[static_cast<std::size_t>(k)].Get(), report.point(k));
    // Seven battles fit in the window, so the chart is not scrolled.
    EXPECT_FLOAT_EQ(s->chartContent_->localPosition().x, 0.0f);

    // Everything comes into view and grows in 0.8 s.
    t.Seconds(1.0);
    for (int theme = 1; theme <= 6; ++theme)
        EXPECT_NEAR(report.pillar(theme)->bar_->transform()->localScale().y, percent[theme - 1] * 0.01f, 1e-4f);
    // A point's bar moves up instead of stretching, so its local y is checked and not its scale.
    // Point 2 is battle 3 at 30 %, which puts it at 0.3 of kPointRise.
    for (int k = 0; k < 7; ++k)
        EXPECT_NEAR(report.point(k)->bar_->transform()->localPosition().y, (k + 1) * 0.1f * ReportBar::kPointRise,
                    1e-4f)
            << "point " << k;
    // The line runs through the seven battles and nowhere else.
    LineRenderer* line = s->chartLine_.Get();
    ASSERT_EQ(line->positionCount(), 7);
    EXPECT_EQ(line->sortingOrder(), 91);
    for (int k = 0; k < 7; ++k) {
        // Both ends are compared in world space after the points have risen. A line laid once at
        // the points' starting places would fail here.
        const glm::vec3 dot = report.point(k)->bar_->transform()->position();
        EXPECT_NEAR(glm::distance(line->GetPosition(k), dot), 0.0f, 1e-4f);
    }
    EXPECT_EQ(log.ErrorCount(), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "every sprite of the report has its art";
}

// The chart's window: the paper the points are drawn on, between the walls.
struct ChartWindow {
    // Left and right are world x positions, and both edges count as inside. The default window has
    // no width.
    float left = 0.0f, right = 0.0f;
    bool Holds(float x) const { return x >= left && x <= right; }
};

// A missing paper, or a paper without a sprite, gives a window of zero width. The caller checks
// the width first, so the cause shows there and not as a puzzling list of points.
ChartWindow FindChartWindow() {
    GameObject* paper = GameObject::Find("ChartPaper");
    if (!paper) return {};
    const auto* sprite = paper->GetComponent<SpriteRenderer>();
    const float cx = paper->transform()->position().x, half = sprite ? sprite->size().x / 2 : 0.0f;
    return {cx - half, cx + half};
}

// The whole number a caption holds ("Last 10 battles" gives 10); -1 for none.
int NumberIn(const std::string& words) {
    // Only ASCII digits are looked for, and no byte of a multi-byte UTF-8 character can match one,
    // so the search works on the Chinese, Japanese and Korean captions too. std::stoi then stops
    // at the first character that is no digit.
    const auto at = words.find_first_of("0123456789");
    return at == std::string::npos ? -1 : std::stoi(words.substr(at));
}

TEST(ReportChart, ItHoldsTheLastTwentyBattlesShowsTheNewestAndDrawsOnlyBattlesPlayed) {
    struct Case {
        // `first` is the battle number of point 0 and `shown` the number of points in use.
        // `contentX` is the chart's scroll, negative when it has moved left.
        int battles, first, shown;
        float contentX;
        int firstInView;  // the oldest battle whose point shows in the window
    };
    // The window takes ten points, one unit apart, and the chart scrolls left by one unit for each
    // point over ten. With 15 battles it moves by -5 and battle 6 is the oldest in view. With 25,
    // battles 1 to 5 are dropped, point 0 is battle 6, the scroll is -10 and the view starts at
    // battle 16.
    for (const Case c : {Case{0, 1, 0, 0.0f, 1}, Case{3, 1, 3, 0.0f, 1}, Case{7, 1, 7, 0.0f, 1},
                         Case{10, 1, 10, 0.0f, 1}, Case{15, 1, 15, -5.0f, 6}, Case{20, 1, 20, -10.0f, 11},
                         Case{25, 6, 20, -10.0f, 16}}) {
        SCOPED_TRACE(std::to_string(c.battles) + " battles");
        // A new engine for each case, made before the statistics are written.
        test::TestEngine t;
        RenderSystem::Ensure();  // the points rise when they come into view
        SaveData::FreedomPKNumber(c.battles);
        // Each battle's accuracy is its number, so a point tells its battle.
        for (int battle = 1; battle <= c.battles; ++battle) SaveData::SetFreedomOnceAccuracy(battle, battle);
        ReportKit report(t);
        report.Load();
        ReportScreen* s = report.screen();
        ASSERT_EQ(static_cast<int>(s->shownPoints_.size()), c.shown);
        for (int k = 0; k < 20; ++k) {
            // With 25 battles point 0 expects 0.06 and point 19 expects 0.25. Points past the last
            // battle have to stay at 0.
            const float want = k < c.shown ? (c.first + k) * 0.01f : 0.0f;
            EXPECT_FLOAT_EQ(report.point(k)->fraction_, want) << "point " << k;
        }
        EXPECT_FLOAT_EQ(s->chartContent_->localPosition().x, c.contentX);

        // What a parent sees once the points have risen: the newest battles
        // in the window, each at its value, and nothing for a battle not played.
        t.Seconds(1.0);
        const ChartWindow window = FindChartWindow();
        // Without this, a missing paper would leave the list of points in view empty, and the case
        // with no battles would pass for the wrong reason.
        ASSERT_GT(window.right - window.left, 5.0f);
        std::vector<int> inView;
        for (int k = 0; k < 20; ++k) {
            GameObject* dot = report.point(k)->bar_.Get();
            // An unused point has to be inactive, not merely at height 0, where it would look like
            // a battle with no right answer.
            if (k >= c.shown) {
                EXPECT_FALSE(dot->activeInHierarchy()) << "point " << k << " has no battle";
                continue;
            }
            ASSERT_TRUE(dot->activeInHierarchy()) << "point " << k;
            // Points scrolled out of the window remain active, so position alone decides what
            // counts as seen. Their height is not checked.
            if (!window.Holds(dot->transform()->position().x)) continue;
            const int battle = c.first + k;
            inView.push_back(battle);
            EXPECT_NEAR(dot->transform()->localPosition().y, battle * 0.01f * ReportBar::kPointRise, 1e-4f);
        }
        std::vector<int> want;
        for (int battle = c.firstInView; battle <= c.battles; ++battle) want.push_back(battle);
        // Compares order as well as content: the battles have to run from oldest to newest without
        // a gap.
        EXPECT_EQ(inView, want);
        LineRenderer* line = s->chartLine_.Get();
        // The line runs through every point in use, also those scrolled out: 20 positions for 25
        // battles, though ten points are in view.
        ASSERT_EQ(line->positionCount(), c.shown);
        for (int k = 0; k < c.shown; ++k)
            EXPECT_NEAR(glm::distance(line->GetPosition(k), report.point(k)->bar_->transform()->position()), 0.0f,
                        1e-4f);
        // The chart's caption, in every language, says how many battles the window shows.
        if (c.battles >= 10) {
            // Checked from ten battles on, since with fewer the window is only partly filled and
            // the caption's number could not match the count.
            GameObject* header = GameObject::Find("ChartHeader");
            ASSERT_NE(header, nullptr);
            ASSERT_EQ(header->transform()->childCount(), 5);
            // Goes through all the children, not just the language now showing, so a wrong number
            // in any translation is caught.
            for (Transform* variant : header->transform()->children()) {
                const auto* words = variant->gameObject()->GetComponent<TextMesh>();
                ASSERT_NE(words, nullptr);
                EXPECT_EQ(NumberIn(words->text()), static_cast<int>(inView.size())) << words->text();
            }
        }
    }
}

// Covers an empty store: the figures read 0 and not blank, and the switch has no values to show
// but must still answer.
TEST_F(ReportTest, NoStatisticsShowZeroesAndTheSwitchStillMovesItsKnob) {
    report.Load();
    ReportScreen* s = report.screen();
    for (int theme = 1; theme <= 6; ++theme) EXPECT_FLOAT_EQ(report.pillar(theme)->fraction_, 0.0f);
    EXPECT_EQ(Text(s->totalText_), "0");
    EXPECT_EQ(Text(s->rightText_), "0");
    EXPECT_EQ(Text(s->accuracyText_), "0%");
    EXPECT_TRUE(s->shownPoints_.empty());
    report.TapSwitch();
    EXPECT_TRUE(s->valuesShown());
    EXPECT_EQ(Playing("button_switch_on"), 1);
    t.Seconds(0.5);
    EXPECT_NEAR(s->switchButton_->transform()->localPosition().x, -ReportScreen::kSwitchKnobX, 1e-4f);
    // The label is the number's parent object, and it is hidden by a scale of 0. With no battles,
    // turning the values on must leave all twenty labels there.
    for (int k = 0; k < 20; ++k)
        EXPECT_EQ(report.point(k)->number_->transform()->parent()->localScale(), glm::vec3(0.0f)) << "no label shows";
}

TEST_F(ReportTest, TheSwitchShowsAndHidesTheValuesOfTheBattlesOnly) {
    SaveData::FreedomPKNumber(3);
    for (int battle = 1; battle <= 3; ++battle) SaveData::SetFreedomOnceAccuracy(battle, 50 + battle);
    report.Load();
    ReportScreen* s = report.screen();
    const auto label = [&](int k) { return report.point(k)->number_->transform()->parent()->localScale().x; };
    // The knob rests at +kSwitchKnobX while the values are hidden and at -kSwitchKnobX while they
    // show.
    EXPECT_NEAR(s->switchButton_->transform()->localPosition().x, ReportScreen::kSwitchKnobX, 1e-4f);
    report.TapSwitch();
    EXPECT_EQ(Playing("button_switch_on"), 1);
    t.Seconds(0.5);
    EXPECT_NEAR(s->switchButton_->transform()->localPosition().x, -ReportScreen::kSwitchKnobX, 1e-4f);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(label(k), 1.0f, 1e-4f);
    // An exact zero, with no tolerance: point 3 has no battle, so its label must not have started
    // to grow at all.
    EXPECT_EQ(label(3), 0.0f);
    report.TapSwitch();
    EXPECT_FALSE(s->valuesShown());
    EXPECT_EQ(Playing("button_switch_off"), 1);
    t.Seconds(0.5);
    EXPECT_NEAR(s->switchButton_->transform()->localPosition().x, ReportScreen::kSwitchKnobX, 1e-4f);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(label(k), 0.0f, 1e-4f);
    // A release alone changes nothing.
    s->OnSwitchPress(nullptr, false);
    EXPECT_FALSE(s->valuesShown());
}

TEST_F(ReportTest, APressOpensAPillarsPanelAndTheNextPressLaterClosesIt) {
    report.Load();
    ReportScreen* s = report.screen();
    GameObject* first = report.pillar(2)->detail_.Get();
    GameObject* second = report.pillar(5)->detail_.Get();
    // A shut panel has scale 0, so its size tells here whether it is open.
    EXPECT_EQ(first->transform()->localScale(), glm::vec3(0.0f));
    report.Down(report.pillar(2)->pressTarget_->transform()->position());  // a press opens, before the release
    // `canOpen` belongs to one pillar and is false while that pillar's panel is open. `canClick`
    // belongs to the whole screen and is false for the short time after a press in which no other
    // pillar is taken.
    EXPECT_FALSE(report.pillar(2)->canOpen());
    EXPECT_FALSE(s->canClick());
    EXPECT_EQ(s->openBar_.Get(), report.pillar(2));
    report.Up();
    // Inside the 0.3 s another pillar is refused: a quick second tap cannot close the panel.
    report.TapPillar(5);
    EXPECT_TRUE(report.pillar(5)->canOpen());
    // Long enough for both the panel's growth and the time in which presses are refused, so the
    // taps that follow are judged by the pillars' own state.
    t.Seconds(0.3);
    EXPECT_NEAR(first->transform()->localScale().x, 1.0f, 1e-4f);
    EXPECT_EQ(second->transform()->localScale(), glm::vec3(0.0f));
    // Pressing the open pillar again does nothing.
    const glm::vec3 pressScale = report.pillar(2)->pressTarget_->transform()->localScale();
    report.TapPillar(2);
    t.Seconds(0.05);
    // Exact equality on purpose: a press that was taken would have begun to change the scale of
    // the touched part by now.
    EXPECT_EQ(report.pillar(2)->pressTarget_->transform()->localScale(), pressScale);
    // Later, the second pillar opens and the first panel shrinks away.
    report.TapPillar(5);
    // The open pillar passes straight from 2 to 5, and pillar 2 may be opened again at once, while
    // its panel is still shrinking.
    EXPECT_EQ(s->openBar_.Get(), report.pillar(5));
    EXPECT_TRUE(report.pillar(2)->canOpen());
    t.Seconds(0.3);
    EXPECT_NEAR(first->transform()->localScale().x, 0.0f, 1e-4f);
    EXPECT_NEAR(second->transform()->localScale().x, 1.0f, 1e-4f);
    // A release alone never opens a pillar.
    report.pillar(3)->OnBarPress(nullptr, false);
    EXPECT_TRUE(report.pillar(3)->canOpen());
}

TEST_F(ReportTest, TheBackKeyClosesAnOpenPanelBeforeItLeavesTheReport) {
    report.Load();
    test::Hands hands(t);
    report.TapPillar(4);
    // Longer than the 0.3 s in which the screen refuses presses, so the panel is fully open and
    // the back key meets a settled screen.
    t.Seconds(0.4);
    GameObject* detail = report.pillar(4)->detail_.Get();
    ASSERT_NEAR(detail->transform()->localScale().x, 1.0f, 1e-4f);
    hands.BackKey();
    t.Seconds(0.3);
    EXPECT_NEAR(detail->transform()->localScale().x, 0.0f, 1e-4f);
    EXPECT_TRUE(report.pillar(4)->canOpen());
    EXPECT_TRUE(report.requested.empty());
    EXPECT_EQ(t->scenes().GetActiveScene().name, "report");
    // The pillar opens again; with no panel open the key leaves.
    report.TapPillar(4);
    EXPECT_FALSE(report.pillar(4)->canOpen());
    t.Seconds(0.4);
    // One press for each step: the first shuts the panel and must request nothing, the second
    // leaves. No wait is put between them, so the key does not depend on the panel having finished
    // shrinking.
    hands.BackKey();
    EXPECT_TRUE(report.requested.empty());
    hands.BackKey();
    EXPECT_EQ(report.requested, std::vector<std::string>{"selectgame"});
}

TEST_F(ReportTest, NewResultsAreMarkedOnTheFirstVisitOnly) {
    // Sets the mark for island 3 only; island 4 is the control that has to stay unmarked.
    SaveData::SetBasicBoolIsPlay(3, true);
    report.Load();
    EXPECT_EQ(report.pillar(3)->newMark_->transform()->localScale(), glm::vec3(1.0f));
    EXPECT_EQ(report.pillar(4)->newMark_->transform()->localScale(), glm::vec3(0.0f));
    // The flag goes when the report is shown, not when the panel is opened. A visit that never
    // touches the pillar uses up the mark too.
    EXPECT_FALSE(SaveData::GetBasicBoolIsPlay(3)) << "the flag is cleared at once";
    t.Seconds(0.5);
    report.TapPillar(3);
    t.Seconds(0.25);
    // In the visit that shows it, the mark goes away once its pillar is opened.
    EXPECT_NEAR(report.pillar(3)->newMark_->transform()->localScale().x, 0.0f, 1e-4f);
    // The next visit shows no mark.
    t->scenes().LoadScene("report");
    t.Frame();
    // The pillar is looked up again here, because the reload replaced the objects of the first
    // visit.
    EXPECT_EQ(report.pillar(3)->newMark_->transform()->localScale(), glm::vec3(0.0f));
}

TEST_F(ReportTest, ABarThatLeavesTheViewFallsFromWhereItIsAndRisesAgain) {
    // One right of one is 100 %, so the bar's full scale is 1 and its y scale can be read directly
    // as how far it has grown.
    SaveData::SetBasicRightTopicCount(1, 1);
    SaveData::SetBasicAllTopicCount(1, 1);
    report.Load();
    Transform* pillar = report.pillar(1)->transform();
    Transform* bar = report.pillar(1)->bar_->transform();
    // Half of the 0.8 s the growth takes. The wide bounds below accept different easing curves and
    // only demand that the bar is caught midway.
    t.Seconds(0.4);
    const float rising = bar->localScale().y;
    EXPECT_GT(rising, 0.2f);
    EXPECT_LT(rising, 0.8f);
    const glm::vec3 home = pillar->localPosition();
    // A hundred units to the side takes the pillar out of the camera's view while the object stays
    // active, so it is leaving the view that makes the bar fall.
    pillar->SetLocalPosition(home + glm::vec3(100.0f, 0.0f, 0.0f));
    t.Seconds(0.25);
    EXPECT_LT(bar->localScale().y, rising);
    EXPECT_GT(bar->localScale().y, 0.2f) << "it falls from where it was, not from the top";
    t.Seconds(0.8);
    EXPECT_NEAR(bar->localScale().y, 0.0f, 1e-4f);
    pillar->SetLocalPosition(home);
    // A little over the 0.8 s of growth: coming back into view starts a full rise from 0.
    t.Seconds(0.9);
    EXPECT_NEAR(bar->localScale().y, 1.0f, 1e-4f);
}

TEST_F(ReportTest, StoredValuesOutsideZeroToAHundredKeepTheBarsOnTheBoard) {
    // A store that has been tampered with: more right answers than answers,
    // an arena battle at 250 %.
    // Written straight into the store: the game's own writes are held to range.
    PreferenceStore& store = PreferenceStore::Shared();
    // Unchecked, 30 of 10 would be 300 % and draw a bar three times its track, and 250 would lift
    // the point to 2.5 times kPointRise. The number at the end of a key is the island or the
    // battle, so these land on pillar 2 and point 0.
    store.SetInt("BasicRightTopicCount2", 30);
    store.SetInt("BasicAllTopicCount2", 10);
    store.SetInt("FreedomPKNumber", 1);
    store.SetInt("FreedomOnceAccuracy1", 250);
    report.Load();
    // Read held to 0..100 before they are shown: full bars.
    EXPECT_FLOAT_EQ(report.pillar(2)->fraction_, 1.0f);
    EXPECT_FLOAT_EQ(report.point(0)->fraction_, 1.0f);
    // The store itself is left as it is.
    EXPECT_EQ(store.GetInt("BasicRightTopicCount2"), 30);
    EXPECT_EQ(store.GetInt("FreedomOnceAccuracy1"), 250);
}

TEST_F(ReportTest, TheReturnButtonGoesBackToTheHubMenu) {
    report.Load();
    // This pointer belongs to the report scene and is used only until the scene changes; it must
    // not be touched after the last wait below.
    GameObject* back = report.screen()->returnButton_.Get();
    report.Tap(back->transform()->position());
    EXPECT_EQ(Playing("button_return"), 1);
    ASSERT_EQ(report.requested, std::vector<std::string>{"selectgame"});
    EXPECT_EQ(report.mode, LoadMode::StreamFadeAsync);
    t.Seconds(0.1);
    EXPECT_GT(back->transform()->localScale().x, 1.02f) << "it pulses";
    // Enough time for the fade and the load to finish, so this checks that the hub really arrives
    // and not just that it was requested.
    t.Seconds(1.0);
    EXPECT_EQ(t->scenes().GetActiveScene().name, "selectgame");
}

TEST(ReportLayout, TheReturnButtonStandsAtTheLeftEdgeOfEveryScreen) {
    for (const int width : {1280, 960, 1560}) {
        SCOPED_TRACE(width);
        test::TestEngineOptions options;
        options.width = width;
        test::TestEngine t(options);
        ReportKit report(t);
        report.Load();
        // The edge is taken from the camera and not from a fixed number, since a wider screen
        // shows more of the world: the button has to keep 1 unit from the edge at each width.
        const float left = Camera::main()->ScreenToWorldPoint({0.0f, 0.0f, 10.0f}).x;
        const glm::vec3 p = report.screen()->returnButton_->transform()->position();
        EXPECT_NEAR(p.x, left + 1.0f, 1e-4f);
        EXPECT_NEAR(p.y, ReportScreen::kReturnHeight, 1e-4f);
        // The layout change for a screen hook that calls back (this game's does not).
        report.screen()->ShiftReturnButton();
        // The shift is one unit to the right, from left + 1 to left + 2.
        EXPECT_NEAR(report.screen()->returnButton_->transform()->position().x, left + 2.0f, 1e-4f);
    }
}

// ---------------------------------------------------------------- the captions' size

// How many pixel rows a text's glyphs cover when drawn with a line of `px`.
int InkRows(const std::string& words, int px) {
    // The texture holds four bytes for each pixel with alpha last, hence `* 4 + 3`. A row counts
    // as inked once one pixel reaches an alpha of 128, about half covered, so faint smoothing at
    // the edges adds no height. The result spans the first to the last inked row, gaps included:
    // rows 3 to 16 give 14.
    const auto tex = Font::Rasterize(words, px);
    if (!tex) return 0;
    int first = -1, last = -1;
    for (int y = 0; y < tex->height(); ++y)
        for (int x = 0; x < tex->width(); ++x)
            if (tex->pixels()[(static_cast<std::size_t>(y) * tex->width() + x) * 4 + 3] >= 128) {
                if (first < 0) first = y;
                last = y;
                break;
            }
    return first < 0 ? 0 : last - first + 1;
}

TEST(ReportLayout, EveryCaptionInEveryLanguageStandsAtLeastFourteenPixelsTallAt1280x720) {
    test::TestEngineOptions options;
    options.width = 1280;
    options.height = 720;
    test::TestEngine t(options);
    RenderSystem::Ensure();
    ReportKit report(t);
    report.Load();
    // An island's panel open, as a parent opens it, so that its texts count too.
    report.TapPillar(2);
    // The panel must be at full size before measuring, because its scale enters the line height
    // below; caught while growing, its texts would come out too small.
    t.Seconds(0.5);
    const Camera* camera = Camera::main();
    // orthographicSize is half the height of the view in world units, so the view is twice that
    // tall. With a size of 5, for example, 720 pixels over 10 units give 72 pixels a unit.
    const float pixelsPerUnit = 720.0f / (2.0f * camera->orthographicSize());
    int measured = 0;
    // `true` brings in inactive objects as well, so the captions of the languages not showing are
    // measured too.
    for (TextMesh* words : FindObjectsOfType<TextMesh>(true)) {
        const Transform* tr = words->transform();
        // A zero scale on the text or on any parent hides it, and the whole chain has to be walked
        // because a shut panel is scaled at its root, not at its texts.
        bool shown = true;  // the other panels stay shut: their texts are not on screen
        for (const Transform* p = tr; p; p = p->parent())
            if (p->localScale().y == 0.0f) shown = false;
        if (!shown || words->text().empty()) continue;
        // Column 1 of the world matrix is the text's up axis, and its length is the vertical scale
        // gathered from all parents. Line height times that scale times pixels per unit is the
        // line's height on the screen.
        const float line = words->lineHeight() * glm::length(glm::vec3(tr->localToWorldMatrix()[1])) * pixelsPerUnit;
        const int px = static_cast<int>(std::lround(line));
        EXPECT_GE(InkRows(words->text(), px), 14) << "\"" << words->text() << "\" (" << words->gameObject()->name()
                                                 << ") at a " << px << " px line";
        ++measured;
    }
    // Keeps the test from passing emptily: if the search or the filter above let nothing through,
    // no caption would have been checked.
    EXPECT_GT(measured, 40) << "every language's captions";
}

// ---------------------------------------------------------------- the detail panel

TEST_F(ReportTest, ThePanelSpeaksTheSystemLanguage) {
    struct Case {
        const char* locale;
        int variant;
        const char* master;
    };
    // Variant 0 is simplified Chinese, 1 traditional, 3 Japanese, 4 Korean, and 2 takes English
    // and the languages without texts of their own, as French shows. Both separators, "_" and "-",
    // have to be understood, and a script tag as well as a region can select traditional Chinese.
    for (const Case c : {Case{"zh_CN.UTF-8", 0, "熟练掌握"}, Case{"zh", 0, "熟练掌握"}, Case{"zh_TW", 1, "熟練掌握"},
                         Case{"zh-Hant-HK", 1, "熟練掌握"}, Case{"ja_JP", 3, "しっかりと理解できた"},
                         Case{"ko_KR", 4, "고급 이해"}, Case{"fr_FR", 2, "Master grasp of"},
                         Case{"en_US", 2, "Master grasp of"}}) {
        SCOPED_TRACE(c.locale);
        // Set before Load, since the panels are checked right after the first frame of the scene.
        SystemLanguage::SetOverride(c.locale);
        // The key is island and level, "1-5" being level 5 of island 1. Nine of ten is 90 %, which
        // earns the top rating in each language.
        SaveData::SetBasicDetailRightTopicCount("1-5", 9);
        SaveData::SetBasicDetailAllTopicCount("1-5", 10);
        report.Load();
        // All six panels must have switched, each with exactly one variant active, though only
        // island 1 has answers stored.
        for (int theme = 1; theme <= 6; ++theme) {
            ReportDetailPanel* p = report.panel(theme);
            for (int v = 0; v < 5; ++v)
                EXPECT_EQ(p->variants_[static_cast<std::size_t>(v)].languageObj->activeSelf(), v == c.variant)
                    << "island " << theme << ", variant " << v;
            EXPECT_EQ(p->activeVariant_.Get(), p->variants_[static_cast<std::size_t>(c.variant)].languageObj.Get());
        }
        ReportDetailPanel* p = report.panel(1);
        EXPECT_EQ(Text(p->ratingText_), c.master);
        // Level 5 is the only one with answers, so the summary is that level's text, sum_1.
        EXPECT_EQ(Text(p->summaryText_), p->variants_[static_cast<std::size_t>(c.variant)].sum_1);
    }
}

// One island's stored answers and the texts its panel should then show.
struct SummaryCase {
    const char* name;
    int theme;
    int counts[3][2];  // right and all answers at levels 5, 10 and 15
    const char* values[3];
    const char* rating;  // "" when there is no summary
    int summary;         // 1 to 3: the level whose text is used; 0 none
};

class ReportSummary : public ::testing::TestWithParam<SummaryCase> {
protected:
    // The expected ratings are English, so the language is fixed here and does not depend on the
    // machine running the tests.
    void SetUp() override { SystemLanguage::SetOverride("en_US"); }
    void TearDown() override { SystemLanguage::ClearOverride(); }
};

// The level is chosen by right answers, not by the best percentage: 5 of 5 at level 5 and 2 of 5
// at level 10 give the rating for 40 %. A level played with none right is passed over, so 0 of 4
// at level 10 falls back to level 5. The cases also pin the limits: 50 is basic, 51 and 85 are
// average, 86 is master.
TEST_P(ReportSummary, TheHighestLevelWithRightAnswersSpeaksForTheIsland) {
    const SummaryCase c = GetParam();
    test::TestEngine t;
    const int levels[3] = {5, 10, 15};
    for (int i = 0; i < 3; ++i) {
        const std::string key = std::to_string(c.theme) + "-" + std::to_string(levels[i]);
        // An unplayed level gets no key at all, so the panel is tested on missing entries and not
        // on stored zeroes.
        if (c.counts[i][1] == 0) continue;
        SaveData::SetBasicDetailRightTopicCount(key, c.counts[i][0]);
        SaveData::SetBasicDetailAllTopicCount(key, c.counts[i][1]);
    }
    ReportKit report(t);
    report.Load();
    ReportDetailPanel* p = report.panel(c.theme);
    // With the language set to English the panels use the kOther variant, so its texts are the
    // ones to compare.
    const LanguageObject& v = p->variants_[ReportDetailPanel::kOther];
    EXPECT_EQ(Text(v.valueText_1), c.values[0]);
    EXPECT_EQ(Text(v.valueText_2), c.values[1]);
    EXPECT_EQ(Text(v.valueText_3), c.values[2]);
    EXPECT_EQ(Text(p->ratingText_), c.rating);
    // Indexed by the level's place, 1 to 3. Entry 0 is the empty text expected when no level has a
    // right answer.
    const std::string sums[4] = {"", v.sum_1, v.sum_2, v.sum_3};
    EXPECT_EQ(Text(p->summaryText_), sums[c.summary]);
}

// Islands 2 and 3 show their level-15 battle; the others keep the empty
// text of the scene there, yet their level 15 speaks for them all the same.
INSTANTIATE_TEST_SUITE_P(
    ReportCases, ReportSummary,
    ::testing::Values(
        SummaryCase{"NothingPlayed", 2, {{0, 0}, {0, 0}, {0, 0}}, {"0%", "0%", "0%"}, "", 0},
        SummaryCase{"NothingPlayedOnIslandFour", 4, {{0, 0}, {0, 0}, {0, 0}}, {"0%", "0%", ""}, "", 0},
        SummaryCase{"LevelTenAtFortyDecides", 2, {{5, 5}, {2, 5}, {0, 0}}, {"100%", "40%", "0%"}, "Basic grasp of", 2},
        SummaryCase{"NoRightAnswerAtTenFallsBackToFive", 3, {{9, 10}, {0, 4}, {0, 0}}, {"90%", "0%", "0%"},
                    "Master grasp of", 1},
        SummaryCase{"FiftyIsBasic", 1, {{50, 100}, {0, 0}, {0, 0}}, {"50%", "0%", ""}, "Basic grasp of", 1},
        SummaryCase{"FiftyOneIsAverage", 1, {{51, 100}, {0, 0}, {0, 0}}, {"51%", "0%", ""}, "Average grasp of", 1},
        SummaryCase{"EightyFiveIsAverage", 5, {{0, 0}, {85, 100}, {0, 0}}, {"0%", "85%", ""}, "Average grasp of", 2},
        SummaryCase{"EightySixIsMaster", 6, {{0, 0}, {86, 100}, {0, 0}}, {"0%", "86%", ""}, "Master grasp of", 2},
        SummaryCase{"IslandFourLevelFifteenUnshownButDeciding", 4, {{1, 4}, {1, 2}, {3, 4}}, {"25%", "50%", ""},
                    "Average grasp of", 3},
        SummaryCase{"IslandTwoShowsLevelFifteen", 2, {{1, 4}, {1, 2}, {3, 4}}, {"25%", "50%", "75%"},
                    "Average grasp of", 3}),
    [](const ::testing::TestParamInfo<SummaryCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace dm
