// The box-level editor played from its scene file through the input layer
// only: the mouse stands for the designer's finger on the field, the boxes
// and the buttons.
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareBackend.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/devtools/BoxGroupBounds.h"
#include "game/devtools/DebugConsole.h"
#include "game/devtools/DebugConsoleWindow.h"
#include "game/devtools/EditorBlock.h"
#include "game/devtools/EditorToggle.h"
#include "game/devtools/LevelEditor.h"
#include "tests/support/TestEngine.h"
#include "tests/support/Play.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <tuple>
#include <utility>
#include <string>
#include <vector>

namespace dm {
namespace {

class LevelEditorPlay : public ::testing::Test {
protected:
    void SetUp() override {
        RenderSystem::Ensure();
        LevelEditor::ResetShared();
        DebugConsoleWindow::ClearEntries();
        ASSERT_TRUE(t->scenes().LoadScene("leveleditor"));
        t.Frames(2);
        editor = Object("LevelEditor")->GetComponent<LevelEditor>();
        ASSERT_NE(editor, nullptr);
    }
    void TearDown() override {
        LevelEditor::ResetShared();
        DebugConsoleWindow::ClearEntries();
    }

    // A live object of the scene by name, active or not.
    static GameObject* Object(const std::string& name) {
        for (const auto& go : Engine::Get().objects())
            if (go->name() == name && !go->IsDestroying() && !go->IsDestroyed()) return go.get();
        return nullptr;
    }
    static glm::vec2 Screen(glm::vec3 world) { return test::ScreenOf(world); }
    void Tap(glm::vec3 world) { test::Tap(t, Screen(world)); }
    void TapField(float x, float y) { Tap({x, y, 0.0f}); }
    void TapButton(const std::string& name) {
        GameObject* b = Object(name);
        ASSERT_NE(b, nullptr) << name;
        Tap(b->transform()->position());
    }

    static std::vector<Transform*> Boxes() {
        std::vector<Transform*> out;
        for (const Ref<Transform>& r : LevelEditor::boxes)
            if (Transform* b = r.Get()) out.push_back(b);
        return out;
    }
    static std::vector<BoxGroupBounds*> Groups() {
        std::vector<BoxGroupBounds*> out;
        for (const Ref<Transform>& r : LevelEditor::groups)
            if (Transform* g = r.Get()) out.push_back(g->gameObject()->GetComponent<BoxGroupBounds>());
        return out;
    }
    static std::string GroupLabel(const BoxGroupBounds* g) { return g->_label.Get()->text(); }
    static std::string BoxLabel(const Transform* b) {
        return b->gameObject()->GetComponent<EditorBlock>()->_label.Get()->text();
    }
    static bool PieceShown(const Transform* b, std::size_t child) {
        return b->children().at(child)->gameObject()->activeSelf();
    }
    static std::string SpriteOf(const std::string& object) {
        const auto sprite = Object(object)->GetComponent<SpriteRenderer>()->sprite();
        return sprite ? sprite->name() : std::string();
    }

    test::TestEngine t;
    LevelEditor* editor = nullptr;
};

TEST_F(LevelEditorPlay, TapsPlaceSnappedBoxesThatGroupLabelAndGoAgainWhenPressed) {
    LogCapture log;
    // A tie between two grid points goes to the later, larger one.
    EXPECT_EQ(editor->SnapToEditorGrid(-7.5f, 0.25f), glm::vec2(-6.75f, 1.0f));
    EXPECT_EQ(editor->SnapToEditorGrid(-20.0f, 20.0f), glm::vec2(-8.25f, 8.5f));
    EXPECT_EQ(editor->SnapToEditorGrid(0.1f, -0.1f), glm::vec2(0.75f, -0.5f));
    TapField(-7.3f, 0.4f);
    ASSERT_EQ(Boxes().size(), 1u);
    Transform* first = Boxes()[0];
    EXPECT_EQ(first->gameObject()->name(), "Box");
    EXPECT_EQ(first->position(), glm::vec3(-6.75f, 1.0f, 0.0f));
    ASSERT_EQ(Groups().size(), 1u);
    EXPECT_EQ(GroupLabel(Groups()[0]), "(-6.75,1.00)");
    EXPECT_EQ(BoxLabel(first), "(0.00,0.00)");
    EXPECT_TRUE(PieceShown(first, 0));  // nothing below: the floor piece

    // A neighbour to the right joins the group, which re-centres between the two.
    TapField(-5.3f, 1.1f);
    ASSERT_EQ(Boxes().size(), 2u);
    Transform* second = Boxes()[1];
    EXPECT_EQ(second->position(), glm::vec3(-5.25f, 1.0f, 0.0f));
    ASSERT_EQ(Groups().size(), 1u);
    EXPECT_EQ(second->parent(), first->parent());
    EXPECT_EQ(GroupLabel(Groups()[0]), "(-6.00,1.00)");
    EXPECT_EQ(BoxLabel(first), "(-0.75,0.00)");
    EXPECT_EQ(BoxLabel(second), "(0.75,0.00)");
    EXPECT_TRUE(PieceShown(second, 1));  // a box to its left: the seam
    EXPECT_FALSE(PieceShown(first, 1));

    // One on top of the first: the first's contact piece, the new one's floor gone.
    TapField(-6.75f, 2.5f);
    Transform* top = Boxes().at(2);
    EXPECT_TRUE(PieceShown(top, 2));
    EXPECT_FALSE(PieceShown(top, 0));
    ASSERT_EQ(Groups().size(), 1u);
    EXPECT_EQ(Groups()[0]->_blocks.size(), 3u);

    // Outside the field's bounds (still on its backdrop) and on a button: nothing.
    TapField(0.0f, -7.1f);
    TapField(0.0f, 9.1f);
    TapField(8.95f, 0.0f);
    TapField(-8.95f, 0.0f);
    TapButton("MarkPlus");
    EXPECT_EQ(Boxes().size(), 3u);

    // A press on a box takes it away, and places nothing in its stead.
    TapField(-6.75f, 2.5f);
    t.Frame();
    EXPECT_EQ(Boxes().size(), 2u);
    EXPECT_FALSE(PieceShown(first, 2));
    EXPECT_TRUE(PieceShown(first, 0));
    TapField(-6.75f, 1.0f);
    t.Frame();
    ASSERT_EQ(Boxes().size(), 1u);
    ASSERT_EQ(Groups().size(), 1u);
    EXPECT_EQ(GroupLabel(Groups()[0]), "(-5.25,1.00)");
    // The last box takes its group with it.
    Ref<GameObject> group(Groups()[0]->gameObject());
    TapField(-5.25f, 1.0f);
    t.Frame();
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(LevelEditor::groups.empty());
    EXPECT_FALSE(group);
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(LevelEditorPlay, ANewBoxJoinsTheFirstNeighbourFoundAndGroupsNeverMerge) {
    // A group above (0.75, 2.5) and another to the right (2.25, 1).
    TapField(0.75f, 2.5f);
    TapField(2.25f, 1.0f);
    ASSERT_EQ(Groups().size(), 2u);
    Transform* above = Boxes()[0]->parent();
    TapField(0.75f, 1.0f);
    ASSERT_EQ(Groups().size(), 2u);
    EXPECT_EQ(Boxes()[2]->parent(), above);
    EXPECT_EQ(Groups()[0]->_blocks.size(), 2u);
    EXPECT_EQ(Groups()[1]->_blocks.size(), 1u);

    // Neighbours below and to the left: the one below wins.
    TapField(-5.25f, -5.0f);  // the left one
    TapField(-3.75f, -6.5f);  // the one below
    Transform* below = Boxes()[4]->parent();
    TapField(-3.75f, -5.0f);
    EXPECT_EQ(Boxes()[5]->parent(), below);
    EXPECT_EQ(Groups().size(), 4u);
}

TEST_F(LevelEditorPlay, CountersStopAtTheirLimitsAndTheSwitchesHideLabelsAndToggles) {
    for (int i = 0; i < 22; ++i) TapButton("MarkPlus");
    EXPECT_EQ(editor->markNumber, 20);
    EXPECT_EQ(SpriteOf("MarkNumber"), "num_20");
    for (int i = 0; i < 21; ++i) TapButton("MarkMinus");
    EXPECT_EQ(editor->markNumber, 1);
    EXPECT_EQ(SpriteOf("MarkNumber"), "num_1");
    for (int i = 0; i < 13; ++i) TapButton("LevelPlus");
    EXPECT_EQ(editor->levelNumber, 12);
    EXPECT_EQ(SpriteOf("LevelNumber"), "num_12");
    TapButton("SubMinus");
    EXPECT_EQ(editor->subNumber, 1);
    for (int i = 0; i < 6; ++i) TapButton("SubPlus");
    EXPECT_EQ(editor->subNumber, 5);
    EXPECT_EQ(editor->ScreenshotName(), "Level_12_5.png");

    // The labels switch: off, a group made meanwhile hides its labels; on again shows them.
    TapField(0.75f, 1.0f);
    TapButton("LabelsSwitch");
    EXPECT_FALSE(LevelEditor::markersShown);
    EXPECT_EQ(editor->markersKnob->transform()->localScale(), glm::vec3(0.8f, 0.1f, 0.0f));
    EXPECT_FALSE(Object("LabelsShown")->activeSelf());
    EXPECT_FALSE(Groups()[0]->_label->gameObject()->activeSelf());
    TapField(5.25f, 5.5f);
    ASSERT_EQ(Groups().size(), 2u);
    EXPECT_FALSE(Groups()[1]->_label->gameObject()->activeSelf());
    EXPECT_FALSE(Boxes()[1]->GetComponent<EditorBlock>()->_label->gameObject()->activeSelf());
    TapButton("LabelsSwitch");
    EXPECT_TRUE(LevelEditor::markersShown);
    EXPECT_EQ(editor->markersKnob->transform()->localScale(), glm::vec3(0.8f, 0.6f, 0.0f));
    EXPECT_TRUE(Groups()[1]->_label->gameObject()->activeSelf());
    EXPECT_TRUE(Boxes()[1]->GetComponent<EditorBlock>()->_label->gameObject()->activeSelf());

    // The view switch shows the toggles; a toggle opens and closes its panel on presses.
    GameObject* toggle = Object("ConsoleToggle");
    GameObject* panel = Object("ConsolePanel");
    ASSERT_TRUE(toggle && panel);
    TapButton("ConsoleToggle");  // hidden: takes no press
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(Boxes().size(), 2u);  // nor is it a press on the field
    TapButton("ViewSwitch");
    EXPECT_TRUE(editor->viewShown);
    EXPECT_EQ(editor->viewKnob->transform()->localScale(), glm::vec3(0.8f, 0.8f, 0.0f));
    EXPECT_TRUE(toggle->GetComponent<SpriteRenderer>()->enabled());
    TapButton("ConsoleToggle");
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_NE(panel->GetComponent<DebugConsoleWindow>(), nullptr);
    // Hiding the toggles leaves the open panel open; shown again the next press closes it.
    TapButton("ViewSwitch");
    EXPECT_FALSE(toggle->GetComponent<SpriteRenderer>()->enabled());
    EXPECT_FALSE(toggle->GetComponent<Collider2D>()->enabled());
    EXPECT_EQ(editor->viewKnob->transform()->localScale(), glm::vec3(0.4f, 0.4f, 0.0f));
    EXPECT_TRUE(panel->activeSelf());
    TapButton("ViewSwitch");
    TapButton("ConsoleToggle");
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(LevelEditorPlay, TheScreenshotButtonWritesOneNamedFileThenFlashesWhite) {
    TapButton("LevelPlus");
    TapButton("LevelPlus");
    TapButton("SubPlus");
    const std::filesystem::path file = t.dataDir() / "Level_3_2.png";
    auto* flash = Object("Flash")->GetComponent<SpriteRenderer>();
    EXPECT_EQ(flash->color().a, 0.0f);
    TapButton("Screenshot");  // the click lands on the release
    EXPECT_FALSE(editor->screenshotReady);
    t.Frame();
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(flash->color().a, 0.0f);  // the flash comes after the capture, not in it
    t.Seconds(0.1);
    TapButton("Screenshot");  // 0.2 s after the first: ignored
    EXPECT_EQ(flash->color().a, 1.0f);
    t.Seconds(0.15);
    EXPECT_GT(flash->color().a, 0.0f);
    EXPECT_LT(flash->color().a, 1.0f);
    t.Seconds(0.2);
    EXPECT_TRUE(editor->screenshotReady);
    EXPECT_NEAR(flash->color().a, 0.0f, 1e-4f);
    std::size_t files = 0;
    for (const auto& e : std::filesystem::directory_iterator(t.dataDir()))
        if (e.path().extension() == ".png") ++files;
    EXPECT_EQ(files, 1u);
}

TEST_F(LevelEditorPlay, LeavingTheSceneEmptiesTheSharedListsAndAReturnStartsClean) {
    TapField(0.75f, 1.0f);
    TapField(2.25f, 1.0f);
    TapField(5.25f, 5.5f);
    ASSERT_EQ(LevelEditor::boxes.size(), 3u);
    ASSERT_EQ(LevelEditor::groups.size(), 2u);
    ASSERT_TRUE(t->scenes().LoadScene("scenerydemo"));
    t.Frames(2);
    EXPECT_TRUE(LevelEditor::boxes.empty());
    EXPECT_TRUE(LevelEditor::groups.empty());

    ASSERT_TRUE(t->scenes().LoadScene("leveleditor"));
    t.Frames(2);
    // A box where one stood before is a new box in a new group, not a member of a gone one.
    TapField(2.25f, 1.0f);
    ASSERT_EQ(Boxes().size(), 1u);
    ASSERT_EQ(Groups().size(), 1u);
    EXPECT_EQ(GroupLabel(Groups()[0]), "(2.25,1.00)");
}

// What the designer sees once the console is open, drawn in software at the
// screens the editor is used on: the banner (written without a colour tag)
// reads dark on the console's light backdrop, and the three counters'
// numbers are drawn exactly as before the console opened.
TEST(LevelEditorConsole, ItsBannerReadsOnItsBackdropAndTheCountersStayUnveiled) {
    for (const auto& [w, h] : {std::pair{1024, 768}, std::pair{1280, 720}, std::pair{2340, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        LevelEditor::ResetShared();
        DebugConsoleWindow::ClearEntries();
        std::string error;
        auto backend = SoftwareBackend::Create(w, h, error);
        ASSERT_NE(backend, nullptr) << error;
        const SoftwareBackend* sw = backend.get();
        test::TestEngineOptions options;
        options.width = w;
        options.height = h;
        test::TestEngine t(options);
        t->AddSystem(std::make_unique<RenderSystem>(std::move(backend)));
        ASSERT_TRUE(t->scenes().LoadScene("leveleditor"));
        t.Frames(2);
        const auto tap = [&](const char* name) {
            GameObject* b = GameObject::Find(name);
            ASSERT_NE(b, nullptr) << name;
            test::Tap(t, test::ScreenOf(b->transform()->position()));
        };
        // Each counter's number: its middle and a spot of its digit's stroke band.
        std::vector<glm::ivec2> spots;
        for (const char* name : {"MarkNumber", "LevelNumber", "SubNumber"})
            for (const float dx : {0.0f, -0.25f, 0.25f}) {
                const glm::vec2 p = test::ScreenOf(GameObject::Find(name)->transform()->position() +
                                                   glm::vec3(dx, 0.0f, 0.0f));
                spots.emplace_back(static_cast<int>(p.x), static_cast<int>(p.y));
            }
        std::vector<Rgba8> before;
        for (const glm::ivec2 p : spots) before.push_back(sw->PixelAt(p.x, p.y));

        tap("ViewSwitch");
        tap("ConsoleToggle");
        t.Frames(2);
        GameObject* panel = GameObject::Find("ConsolePanel");
        ASSERT_NE(panel, nullptr) << "the toggle opens the console";
        for (std::size_t i = 0; i < spots.size(); ++i) {
            const Rgba8 now = sw->PixelAt(spots[i].x, spots[i].y);
            EXPECT_EQ(std::tuple(now.r, now.g, now.b), std::tuple(before[i].r, before[i].g, before[i].b))
                << "counter spot " << i << " at " << spots[i].x << "," << spots[i].y;
        }

        const auto* window = panel->GetComponent<DebugConsoleWindow>();
        ASSERT_FALSE(window->rows().empty());
        const DebugConsoleWindow::Row& banner = window->rows()[0];
        const GuiRect area = window->WindowRect(static_cast<float>(w), static_cast<float>(h));
        // The banner's band, in pixels from the top: its darkest and lightest pixels.
        int darkest = 255 * 3, lightest = 0;
        for (int y = static_cast<int>(area.y + banner.y); y < static_cast<int>(area.y + banner.y + banner.height); ++y)
            for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + banner.width); ++x) {
                const Rgba8 c = sw->PixelAt(x, h - 1 - y);
                darkest = std::min(darkest, c.r + c.g + c.b);
                lightest = std::max(lightest, c.r + c.g + c.b);
            }
        EXPECT_GT(lightest, 3 * 200) << "a light backdrop";
        EXPECT_LT(darkest, 3 * 80) << "dark ink on it";
    }
    LevelEditor::ResetShared();
    DebugConsoleWindow::ClearEntries();
}

}  // namespace
}  // namespace dm
