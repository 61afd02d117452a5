// Box groups: one box per position under the group, the count sprite by the
// number of boxes, link markers between neighbours, and the hop, drop and
// vanish of a delivered shape with its two sounds.
#include "engine/assets/Template.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/RecordingSink.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/app/App.h"
#include "game/boxlevel/BoxGroup.h"
#include "game/boxlevel/LinkedBlock.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace dm {
namespace {

using nlohmann::json;

// A box with its four markers, all hidden.
std::shared_ptr<Template> BoxTemplate() {
    json markers = json::array();
    for (const char* name : {"Up", "Down", "Left", "Right"}) markers.push_back({{"name", name}, {"active", false}});
    json box = {{"name", "Box"},
                {"components",
                 json::array({{{"type", "LinkedBlock"},
                               {"_upMarker", "Box/Up"},
                               {"_downMarker", "Box/Down"},
                               {"_leftMarker", "Box/Left"},
                               {"_rightMarker", "Box/Right"}}})},
                {"children", markers}};
    return Template::FromJson(json{{"objects", json::array({box})}}, "box.template.json");
}

std::string Shown(const LinkedBlock* box) {
    std::string s;
    for (const char* side : {"Up", "Down", "Left", "Right"})
        if (box->transform()->Find(side)->gameObject()->activeSelf()) s += side[0];
    return s;
}

class BoxGroupTest : public ::testing::Test {
protected:
    void SetUp() override {
        sink = AudioMixer::Ensure().UseSink(std::make_unique<RecordingSink>());
        ASSERT_NE(App::GetMgrAudio(), nullptr);
        GameObject* go = GameObject::Create("Group");
        go->transform()->SetPosition({4.0f, -2.0f, 0.0f});
        group = go->AddComponent<BoxGroup>();
        for (auto* r : {&back, &count}) {
            GameObject* child = GameObject::Create("Count");
            child->transform()->SetParent(go->transform(), false);
            *r = child->AddComponent<SpriteRenderer>();
        }
        group->countBack = back;
        group->countRenderer = count;
        for (int n = 1; n <= 3; ++n) group->countSprites.push_back(Sprite::Placeholder("count" + std::to_string(n)));
        boxTemplate = BoxTemplate();
        ASSERT_NE(boxTemplate, nullptr);
    }

    // Started sounds whose clip name begins with `prefix`, with their times from `start`.
    std::vector<double> StartedTimes(const std::string& prefix, double start) const {
        std::vector<double> out;
        for (const AudioEvent& e : sink->Events(AudioEventKind::Started))
            if (e.clip.rfind(prefix, 0) == 0) out.push_back(e.time - start);
        return out;
    }

    test::TestEngine t;
    RecordingSink* sink = nullptr;
    BoxGroup* group = nullptr;
    SpriteRenderer* back = nullptr;
    SpriteRenderer* count = nullptr;
    std::shared_ptr<Template> boxTemplate;
};

TEST_F(BoxGroupTest, BuildsOneBoxPerPositionAndShowsTheCountOnlyWhenAsked) {
    LogCapture log;
    group->BuildBoxes(boxTemplate, {{0, 0}, {1.5f, 0}, {0, 1.5f}}, true);
    EXPECT_EQ(count->sprite(), group->countSprites[2]);
    EXPECT_TRUE(back->enabled());
    EXPECT_TRUE(count->enabled());
    ASSERT_EQ(group->boxes.size(), 3u);
    const std::vector<glm::vec3> expected = {{0, 0, 0}, {1.5f, 0, 0}, {0, 1.5f, 0}};
    for (std::size_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(group->boxes[i]);
        EXPECT_EQ(group->boxes[i]->transform()->parent(), group->transform());
        EXPECT_EQ(group->boxes[i]->transform()->localPosition(), expected[i]);
    }
    const Ref<LinkedBlock> first = group->boxes[0];

    // With the count off both renderers go dark and the count sprite stays.
    group->BuildBoxes(boxTemplate, {{3.0f, 0}}, false);
    EXPECT_FALSE(back->enabled());
    EXPECT_FALSE(count->enabled());
    EXPECT_EQ(count->sprite(), group->countSprites[2]);
    // The earlier boxes stay as children but leave the list.
    ASSERT_EQ(group->boxes.size(), 1u);
    EXPECT_TRUE(first);
    EXPECT_EQ(group->transform()->childCount(), 2 + 4);
    EXPECT_EQ(log.ErrorCount(), 0);
}

// The count stands above the shape's top box (1.75 higher, clear of it),
// over its middle, however tall the shape; without the count nothing moves.
TEST_F(BoxGroupTest, TheCountStandsAboveTheShapesTopOverItsMiddle) {
    const struct {
        std::vector<glm::vec2> shape;
        glm::vec3 count;
    } cases[] = {
        {{{0, 0}}, {0, 1.75f, 0}},
        {{{0, 0}, {1.5f, 0}, {0, 1.5f}}, {0.75f, 3.25f, 0}},
        {{{-3.0f, -1.5f}, {-3.0f, 0}, {0, 3.0f}}, {-1.5f, 4.75f, 0}},
    };
    for (const auto& c : cases) {
        group->BuildBoxes(boxTemplate, c.shape, true);
        for (SpriteRenderer* r : {back, count}) {
            const glm::vec3 at = r->transform()->localPosition();
            EXPECT_NEAR(glm::distance(at, c.count), 0.0f, 1e-5f) << c.shape.size() << " boxes";
        }
    }
    const glm::vec3 before = count->transform()->localPosition();
    group->BuildBoxes(boxTemplate, {{0, 6.0f}}, false);
    EXPECT_EQ(count->transform()->localPosition(), before);
}

// Asked to wear the count on its boxes (the car's boxes), the group puts it
// on the box of the top row nearest the middle, the left one of two, given
// in any order.
TEST_F(BoxGroupTest, ACountOnTheBoxesSitsOnTheTopRowsBoxNearestTheMiddle) {
    group->countOnBoxes = true;
    const struct {
        std::vector<glm::vec2> shape;
        glm::vec3 count;
    } cases[] = {
        {{{0, 0}}, {0, 0, 0}},
        {{{0, 0}, {1.5f, 0}, {3.0f, 0}}, {1.5f, 0, 0}},
        {{{4.5f, 0}, {3.0f, 0}, {1.5f, 0}, {0, 0}}, {1.5f, 0, 0}},
        {{{0, 0}, {1.5f, 0}, {3.0f, 0}, {0, 1.5f}}, {0, 1.5f, 0}},
    };
    for (const auto& c : cases) {
        group->BuildBoxes(boxTemplate, c.shape, true);
        for (SpriteRenderer* r : {back, count}) {
            const glm::vec3 at = r->transform()->localPosition();
            EXPECT_NEAR(glm::distance(at, c.count), 0.0f, 1e-5f) << c.shape.size() << " boxes";
        }
    }
}

TEST_F(BoxGroupTest, ACountWithoutASpriteIsAnErrorAndKeepsTheShownSprite) {
    count->SetSprite(group->countSprites[0]);
    const std::vector<std::vector<glm::vec2>> shapes = {{}, {{0, 0}, {1.5f, 0}, {3, 0}, {4.5f, 0}}};
    for (const auto& shape : shapes) {
        LogCapture log;
        group->BuildBoxes(boxTemplate, shape, true);
        EXPECT_EQ(log.ErrorCount(), 1) << shape.size();
        EXPECT_EQ(count->sprite(), group->countSprites[0]) << shape.size();
        EXPECT_TRUE(count->enabled());
        EXPECT_EQ(group->boxes.size(), shape.size());  // the boxes are still built
    }
}

TEST_F(BoxGroupTest, RefreshLinksLightsTheMarkersBetweenNeighbours) {
    group->BuildBoxes(boxTemplate, {{0, 0}, {1.5f, 0}, {0, 1.5f}, {-1.55f, 0}, {0, -1.65f}}, false);
    group->RefreshLinks();
    ASSERT_EQ(group->boxes.size(), 5u);
    EXPECT_EQ(Shown(group->boxes[0].Get()), "ULR");  // 1.55 to the left still links, 1.65 below does not
    EXPECT_EQ(Shown(group->boxes[1].Get()), "L");
    EXPECT_EQ(Shown(group->boxes[2].Get()), "D");
    EXPECT_EQ(Shown(group->boxes[3].Get()), "R");
    EXPECT_EQ(Shown(group->boxes[4].Get()), "");
    // Every box was given the world positions of all, in order.
    EXPECT_EQ(group->boxes[4]->_positions.size(), 5u);
    EXPECT_EQ(group->boxes[4]->_positions[1], glm::vec3(5.5f, -2.0f, 0.0f));
}

TEST_F(BoxGroupTest, HopAndVanishHopsDropsAndShrinksWithOneWhooshAndOneHit) {
    GameObject* holder = GameObject::Create("Holder");
    holder->transform()->SetPosition({0, 0, 0});
    group->transform()->SetParent(holder->transform(), false);
    group->transform()->SetLocalPosition({0, 0, 0});
    group->BuildBoxes(boxTemplate, {{0, 0}}, true);

    const double start = Engine::Get().time().unscaledTime;
    group->StartRoutine(group->HopAndVanish());
    EXPECT_EQ(group->transform()->localScale(), glm::vec3(0.5f));
    EXPECT_EQ(StartedTimes("number_whoosh", start).size(), 1u);

    t.Seconds(0.5);
    EXPECT_NEAR(group->transform()->localPosition().y, 5.0f, 0.05f);
    t.Seconds(0.25);
    EXPECT_GT(group->transform()->localPosition().y, 0.5f);  // still falling
    EXPECT_EQ(group->transform()->localScale(), glm::vec3(0.5f));
    EXPECT_TRUE(StartedTimes("number_hit", start).empty());

    t.Seconds(0.1);  // 0.85 s: the shrink has begun while the drop goes on
    const auto hits = StartedTimes("number_hit", start);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0], 0.8, 1.5 / 60.0);
    EXPECT_LT(group->transform()->localScale().x, 0.5f);
    EXPECT_GT(group->transform()->localPosition().y, 0.0f);

    t.Seconds(0.2);
    EXPECT_NEAR(group->transform()->localPosition().y, 0.0f, 1e-4f);
    EXPECT_NEAR(group->transform()->localScale().x, 0.0f, 1e-4f);
    EXPECT_EQ(StartedTimes("number_whoosh", start).size(), 1u);
    EXPECT_EQ(StartedTimes("number_hit", start).size(), 1u);
    EXPECT_FALSE(group->IsDestroyed());
}

}  // namespace
}  // namespace dm
