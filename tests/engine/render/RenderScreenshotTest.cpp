// Headless screenshots: the --screenshot option's form, and captures taken
// at the first frame at or past their time.
#include "engine/core/Log.h"
#include "engine/render/ScreenshotSchedule.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderTestScene.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace dm {
namespace {

// Checks how a screenshot request is read from text and when its file is written. Parsing is
// tested on plain strings; the timing test gives a list of shots to a ScreenshotSchedule added to
// the engine as a system, then steps frames by hand. After each step it compares the files on disk
// with the schedule's taken, failed and pending shots, and at the end it reads one picture back.
TEST(RenderScreenshot, ParsesTimeAndFile) {
    struct Case {
        const char* arg;
        bool ok;
        double time;
        const char* path;
    };
    const Case cases[] = {
        {"1.0:out.png", true, 1.0, "out.png"},
        {"0:shots/a.png", true, 0.0, "shots/a.png"},
        {"2.5:C:/x.png", true, 2.5, "C:/x.png"},  // only the first colon splits
        {"out.png", false, 0, ""},
        {":out.png", false, 0, ""},
        {"1.0:", false, 0, ""},
        {"-1:out.png", false, 0, ""},
        {"soon:out.png", false, 0, ""},
        {"1x:out.png", false, 0, ""},
        {"inf:out.png", false, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arg);
        ScreenshotSchedule::Shot shot;
        std::string error;
        EXPECT_EQ(ScreenshotSchedule::Parse(c.arg, shot, error), c.ok);
        if (c.ok) {
            // Exact comparison works here because 1.0, 0.0 and 2.5 have exact binary forms.
            EXPECT_EQ(shot.time, c.time);
            EXPECT_EQ(shot.path, c.path);
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
}

TEST(RenderScreenshot, CapturesAtTheFirstFrameAtOrPastEachTime) {
    test::RenderTestScene s(nullptr);  // no backend: frames are drawn only for the shots
    auto* r = GameObject::Create("Red")->AddComponent<SpriteRenderer>();
    r->SetSprite(test::RenderTestScene::RedGreen(), "red");
    const auto dir = test::MakeTempDir("render-shots");
    const std::string late = (dir / "late.png").string(), early = (dir / "early.png").string();
    // The folder missing_dir is not created, so this shot comes due but cannot be written.
    const std::string bad = (dir / "missing_dir" / "x.png").string();
    // The later shot is listed first, so the test also shows that list order does not decide when
    // a shot is taken.
    auto* sched = static_cast<ScreenshotSchedule*>(s.t->AddSystem(std::make_unique<ScreenshotSchedule>(
        std::vector<ScreenshotSchedule::Shot>{{0.5, late}, {0.05, early}, {0.05, bad}, {100, "never.png"}})));
    LogCapture log;
    s.t.Frames(2);  // frames 1 and 2 are at 1/60 and 2/60 s
    EXPECT_FALSE(std::filesystem::exists(early));
    s.t.Frame();  // 3/60 s = 0.05 s
    EXPECT_TRUE(std::filesystem::exists(early));
    EXPECT_EQ(sched->taken(), 1);
    EXPECT_EQ(sched->failed(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "missing_dir"));
    s.t.Seconds(0.5);
    EXPECT_TRUE(std::filesystem::exists(late));
    EXPECT_EQ(sched->taken(), 2);
    // The failed shot is not kept for another try: only the one at 100 s is left.
    ASSERT_EQ(sched->pending().size(), 1u);
    EXPECT_EQ(sched->pending()[0].path, "never.png");

    std::string error;
    auto png = Texture::FromFile(early, error);
    ASSERT_NE(png, nullptr) << error;
    EXPECT_EQ(png->width(), 320);
    // Four bytes a pixel, so row 90, column 160 starts at byte (90 * 320 + 160) * 4 = 115840.
    const std::uint8_t* centre = png->pixels().data() + (90 * 320 + 160) * 4;
    EXPECT_EQ(centre[0], 255);
    EXPECT_EQ(centre[2], 0);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace dm
