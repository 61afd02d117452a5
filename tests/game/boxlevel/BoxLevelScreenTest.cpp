// What a child sees of a box level, on every landscape screen from 4:3 to
// 19.5:9: the ground grid standing on the drawn grass, the car above the
// grid's top row and whole on the screen, room above the car for the tallest
// block any level file lets a child build, number badges big enough to
// read and clear of the seams, the decorations on the screen, and the count
// of the boxes the car brings on those boxes.
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/app/SaveData.h"
#include "game/boxlevel/BoxGroup.h"
#include "game/boxlevel/BoxLevelController.h"
#include "game/boxlevel/BoxLevelFile.h"
#include "game/boxlevel/Grid.h"
#include "game/boxlevel/LinkedBlock.h"
#include "game/boxlevel/NumberBlock.h"
#include "game/boxlevel/NumberBoard.h"
#include "tests/support/Play.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace dm {
namespace {

struct ScreenShape {
    const char* name;
    int width, height;
};
const ScreenShape kLandscapeShapes[] = {
    {"4:3", 1024, 768}, {"16:10", 1280, 800}, {"16:9", 1280, 720}, {"18:9", 1440, 720}, {"19.5:9", 1560, 720}};

// The most rows of boxes a child can stand on the car's bed in any question
// of any level file: every pile of the question stacked one on another (the
// tallest way to join them; cutting never makes a block taller), on top of
// the car boxes when the question has some.
int TallestRowsOnTheCar() {
    const std::filesystem::path folder = std::filesystem::path(DINOMATH_CONTENT_DIR) / "Resources" / "Jsons";
    int tallest = 0;
    for (int theme = 1; theme <= 6; ++theme) {
        for (int level = 1; level <= 15; ++level) {
            if (level % 5 == 0) continue;
            const std::string name = BoxLevelFile::ResourceName(theme, level);
            std::ifstream stream(folder / (name + ".json"), std::ios::binary);
            std::stringstream text;
            text << stream.rdbuf();
            const BoxLevelFile file = BoxLevelFile::Parse(text.str(), name);
            for (const BoxLevelQuestion& q : file.Questions()) {
                int rows = q.carBoxes.carBoxesPosition.empty() ? 0 : 1;
                for (const BoxesData& pile : q.boxPiles) {
                    float top = 0.0f;
                    for (glm::vec2 offset : pile.boxesPosition) top = std::max(top, offset.y);
                    rows += static_cast<int>(std::lround(top / kGridPitch)) + 1;
                }
                tallest = std::max(tallest, rows);
            }
        }
    }
    return tallest;
}

TEST(BoxLevelScreen, GroundCarAndTheTallestBlockFitEveryLandscapeScreen) {
    const int tallest = TallestRowsOnTheCar();
    ASSERT_GE(tallest, 3);  // the files were read
    for (const ScreenShape& shape : kLandscapeShapes) {
        SCOPED_TRACE(shape.name);
        test::TestEngineOptions options;
        options.width = shape.width;
        options.height = shape.height;
        test::TestEngine t(options);
        SaveData::BoxSceneTheme(1);
        SaveData::BoxThemeLevel(1);
        ASSERT_TRUE(t->scenes().LoadScene("boxlevel_1"));
        t.Frame();
        BoxLevelController* c = BoxLevelController::instance;
        ASSERT_NE(c, nullptr);
        Camera* camera = Camera::main();
        ASSERT_NE(camera, nullptr);
        const glm::vec3 low = camera->ScreenToWorldPoint({0.0f, 0.0f, 10.0f});
        const glm::vec3 high =
            camera->ScreenToWorldPoint({static_cast<float>(shape.width), static_cast<float>(shape.height), 10.0f});
        t.Seconds(3.0);  // the car has ridden in and the first question's blocks are built
        NumberBoard* board = c->numberBoard.Get();
        ASSERT_NE(board, nullptr);
        ASSERT_FALSE(board->SlotTransforms().empty());
        const float bed = board->SlotTransforms().front()->position().y;

        // The car: whole on the screen and clear of the ground grid's top row.
        test::WorldBox car{glm::vec2(1e9f), glm::vec2(-1e9f)};
        for (SpriteRenderer* r : board->GetComponentsInChildren<SpriteRenderer>(true)) {
            const test::WorldBox b = test::DrawnBox(*r);
            car.min = glm::min(car.min, b.min);
            car.max = glm::max(car.max, b.max);
        }
        EXPECT_GT(car.min.y, c->lowRowYs.back() + kHalfCell) << "the car overlaps the ground's top row";
        EXPECT_GE(car.min.x, low.x);
        EXPECT_LE(car.max.x, high.x);
        // The tallest block on the car, seen whole.
        EXPECT_LE(bed + kGridPitch * static_cast<float>(tallest), high.y)
            << tallest << " rows on the car's bed at " << bed << ", the screen ends at " << high.y;

        // The lowest row's boxes stand on the drawn grass, and some ground
        // shows beneath them.
        const float standLine = c->lowRowYs.front() - kHalfCell;
        GameObject* ground = GameObject::Find("Ground");
        ASSERT_NE(ground, nullptr);
        const test::WorldBox grass = test::DrawnBox(*ground->GetComponent<SpriteRenderer>());
        EXPECT_NEAR(grass.max.y, standLine, 0.3f) << "the grass's top edge";
        EXPECT_GT(standLine - low.y, 0.5f);
        // The ten middle columns, where the level files put every pile.
        EXPECT_LE(low.x, -6.75f - kHalfCell);
        EXPECT_GE(high.x, 6.75f + kHalfCell);

        // A badge of a child's size (at least 44 pixels), inside its cell:
        // the seams lie 0.65 from a cell's centre.
        ASSERT_FALSE(c->blocks.empty());
        NumberBlock* block = c->blocks.front().Get();
        ASSERT_NE(block, nullptr);
        const test::WorldBox badge = test::DrawnBox(*block->_numberBadge);
        const float pixelsPerUnit = static_cast<float>(shape.height) / (high.y - low.y);
        EXPECT_GE((badge.max.y - badge.min.y) * pixelsPerUnit, 44.0f);
        EXPECT_LT(0.5f * (badge.max.x - badge.min.x), 0.65f);
        // The boxes as big as the rows allow: at least 60 pixels on a screen
        // 720 pixels high.
        EXPECT_GE(kGridPitch * pixelsPerUnit, 60.0f);

        // Every level's decoration whole on the screen.
        GameObject* extras = GameObject::Find("LevelExtras");
        ASSERT_NE(extras, nullptr);
        for (SpriteRenderer* r : extras->GetComponentsInChildren<SpriteRenderer>(true)) {
            const test::WorldBox b = test::DrawnBox(*r);
            EXPECT_GE(b.min.x, low.x) << r->gameObject()->name();
            EXPECT_LE(b.max.x, high.x) << r->gameObject()->name();
            EXPECT_LE(b.max.y, high.y) << r->gameObject()->name();
        }

        // Boxes the car brings wear their count on the middle one, in a
        // badge as big as a block's.
        c->StartRoutine(board->SetupWithCarBoxes(5, {-3.0f, 0.75f}, {{0.0f, 0.0f}, {1.5f, 0.0f}, {3.0f, 0.0f}}));
        t.Frame();
        t.Frame();
        BoxGroup* group = board->_boxContainer->gameObject()->GetComponentInChildren<BoxGroup>(false);
        ASSERT_NE(group, nullptr);
        ASSERT_EQ(group->boxes.size(), 3u);
        for (SpriteRenderer* r : {group->countBack.Get(), group->countRenderer.Get()}) {
            ASSERT_NE(r, nullptr);
            EXPECT_TRUE(r->enabled());
            const test::WorldBox shown = test::DrawnBox(*r);
            const glm::vec3 middle = group->boxes[1]->transform()->position();
            EXPECT_NEAR(0.5f * (shown.min.x + shown.max.x), middle.x, 1e-3f);
            EXPECT_NEAR(0.5f * (shown.min.y + shown.max.y), middle.y, 1e-3f);
            EXPECT_LT(0.5f * (shown.max.x - shown.min.x), 0.65f) << "inside the box";
        }
        ASSERT_NE(group->countRenderer->sprite(), nullptr);
        ASSERT_GE(block->_signSprites.size(), 3u);
        EXPECT_EQ(group->countRenderer->sprite()->spriteName(), block->_signSprites[2]->spriteName())
            << "the sign a block of 3 shows";
        EXPECT_GE(test::DrawnBox(*group->countBack).height() * pixelsPerUnit, 44.0f);
    }
}

}  // namespace
}  // namespace dm
