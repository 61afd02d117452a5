// SpriteNumber: three forms (one digit, two digits, a fixed 100) laid out
// from absolute positions, then every renderer moved 0.1 left.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/display/SpriteNumber.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dm {
namespace {

struct Display {
    SpriteNumber* number = nullptr;
    std::vector<SpriteRenderer*> r;
    explicit Display(int digitCount = 10, int rendererCount = 4) {
        GameObject* go = GameObject::Create("Bar");
        number = go->AddComponent<SpriteNumber>();
        for (int d = 0; d < digitCount; ++d) number->digitSprites.push_back(Sprite::Placeholder(std::to_string(d)));
        number->unitSprite = Sprite::Placeholder("%");
        for (int i = 0; i < rendererCount; ++i) {
            GameObject* c = GameObject::Create("Slot" + std::to_string(i));
            c->transform()->SetParent(go->transform(), false);
            auto* sr = c->AddComponent<SpriteRenderer>();
            sr->SetEnabled(false);
            r.push_back(sr);
            number->renderers.emplace_back(sr);
        }
    }
    std::string Shown() const {  // the sprites of the renderers that are on
        std::string s;
        for (auto* x : r)
            if (x->enabled() && x->sprite()) s += x->sprite()->spriteName();
        return s;
    }
    float X(int i) const { return r[static_cast<std::size_t>(i)]->transform()->localPosition().x; }
};

TEST(DisplaySpriteNumber, EachFormShowsItsDigitsAndSignAtTheirSlots) {
    test::TestEngine t;
    struct Case {
        int value;
        std::string shown;
        std::vector<float> xs;  // positions of the used renderers, with s = 0.25
    };
    const std::vector<Case> cases = {
        {0, "0%", {-0.225f, 0.125f}},
        {7, "7%", {-0.225f, 0.125f}},
        {9, "9%", {-0.225f, 0.125f}},
        {10, "10%", {-0.35f, -0.1f, 0.25f}},
        {99, "99%", {-0.35f, -0.1f, 0.25f}},
        {100, "100%", {-0.475f, -0.225f, 0.025f, 0.375f}},
        {250, "100%", {-0.475f, -0.225f, 0.025f, 0.375f}},
        {-5, "0%", {-0.225f, 0.125f}},  // below the range: shown as 0
    };
    for (const Case& c : cases) {
        Display d;
        d.number->ShowNumber(c.value);
        EXPECT_EQ(d.Shown(), c.shown) << c.value;
        for (std::size_t i = 0; i < c.xs.size(); ++i) EXPECT_NEAR(d.X(static_cast<int>(i)), c.xs[i], 1e-5f) << c.value;
        d.number->ShowNumber(c.value);  // set absolutely: a second call lands in the same place
        for (std::size_t i = 0; i < c.xs.size(); ++i) EXPECT_NEAR(d.X(static_cast<int>(i)), c.xs[i], 1e-5f) << c.value;
    }
}

TEST(DisplaySpriteNumber, ShorterFormLeavesTheExtraRenderersOnAndDrifting) {
    test::TestEngine t;
    Display d;
    d.number->ShowNumber(100);
    d.number->ShowNumber(5);
    EXPECT_TRUE(d.r[2]->enabled());
    EXPECT_TRUE(d.r[3]->enabled());
    EXPECT_EQ(d.r[2]->sprite()->spriteName(), "0");
    EXPECT_EQ(d.r[3]->sprite()->spriteName(), "%");
    EXPECT_NEAR(d.X(2), 0.025f - 0.1f, 1e-5f);
    EXPECT_NEAR(d.X(3), 0.375f - 0.1f, 1e-5f);
    EXPECT_EQ(d.r[0]->sprite()->spriteName(), "5");
}

TEST(DisplaySpriteNumber, MissingSpritesAndRenderersAreSkipped) {
    test::TestEngine t;
    LogCapture log;
    Display few(3, 2);  // digits 0..2 only, two renderers
    few.number->ShowNumber(57);  // no sprites for 5 and 7, no third renderer
    EXPECT_TRUE(few.r[0]->enabled());
    EXPECT_EQ(few.r[0]->sprite(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no sprite for the digit 5"));
    few.number->ShowNumber(2);
    EXPECT_EQ(few.Shown(), "2%");

    // No renderers at all, then an empty slot and a destroyed renderer ahead
    // of a live one: the gaps are passed over and the live one is still laid out.
    Display gaps(10, 0);
    gaps.number->ShowNumber(100);
    Display spare(10, 3);
    gaps.number->renderers.push_back(Ref<SpriteRenderer>());
    gaps.number->renderers.push_back(spare.number->renderers[0]);
    gaps.number->renderers.push_back(spare.number->renderers[1]);
    Destroy(spare.r[0]);
    EXPECT_FALSE(gaps.number->renderers[1]);
    gaps.number->ShowNumber(42);  // the digits' slots 0 and 1 are gaps; slot 2 takes the sign
    EXPECT_TRUE(spare.r[1]->enabled());
    ASSERT_NE(spare.r[1]->sprite(), nullptr);
    EXPECT_EQ(spare.r[1]->sprite()->spriteName(), "%");
    EXPECT_NEAR(spare.X(1), 0.25f, 1e-5f);
    EXPECT_EQ(log.ErrorCount(), 0);
}

}  // namespace
}  // namespace dm
