// Meshes built by code, lines, world text and particles, seen through the
// recording backend.
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SoftwareBackend.h"
#include "engine/render/TextMesh.h"
#include "tests/engine/render/RenderTestScene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace dm {
namespace {

// Builds meshes, lines, world text and particle systems in code, steps the engine and reads back
// the draw calls they caused. The fixture hands a NullBackend to the scene and keeps a plain
// pointer to it, through which the tests look up calls by label or by position. Expected
// rectangles follow from the test camera: 20 pixels a unit, with the world origin at pixel (160,
// 90). The last test stands outside the fixture, since it needs real pixels from a software
// backend.
class RenderShapes : public ::testing::Test {
protected:
    RenderShapes() : s(MakeBackend()) {}
    std::unique_ptr<RenderBackend> MakeBackend() {
        auto b = std::make_unique<NullBackend>();
        // The scene receives the unique_ptr, so rec is a borrowed pointer, good only as long as
        // the scene keeps its backend.
        rec = b.get();
        return b;
    }
    // Must stay declared before s. Members are initialised in this order, and MakeBackend sets rec
    // while s is being built; declared after s, rec would be reset to null by its own initialiser.
    NullBackend* rec = nullptr;
    test::RenderTestScene s;
};

TEST_F(RenderShapes, MeshTrianglesAreCheckedAndBoundsFollowTheVertices) {
    LogCapture log;
    Mesh m;
    m.SetName("Strip");
    m.SetVertices({{0, 0, 0}, {2, 0, 0}, {0, 1, 0}, {2, 1, 0}});
    EXPECT_TRUE(m.SetTriangles({0, 1, 3, 3, 2, 0}));
    EXPECT_FALSE(m.SetTriangles({0, 1}));        // not whole triangles
    EXPECT_FALSE(m.SetTriangles({0, 1, 4}));     // no vertex 4
    EXPECT_FALSE(m.SetTriangles({0, -1, 2}));
    EXPECT_EQ(m.triangles().size(), 6u);  // the good ones stay
    // One error for each of the three refused lists, none for the accepted one.
    EXPECT_EQ(log.ErrorCount(), 3);
    m.RecalculateBounds();
    EXPECT_EQ(m.bounds().center, glm::vec3(1, 0.5f, 0));
    EXPECT_EQ(m.bounds().size(), glm::vec3(2, 1, 0));
}

TEST_F(RenderShapes, MeshFilesReadTheirVerticesAndRefuseBrokenOnes) {
    LogCapture log;
    // The second vertex has two numbers, so its z is read as 0. Colours may leave out alpha, which
    // is then 1.
    auto m = Mesh::FromJson(R"({"vertices": [[0, 0, 0], [2, 0], [0, 1, 0]], "triangles": [0, 1, 2],
                                "colors": [[1, 0, 0], [0, 1, 0, 0.5], [0, 0, 1]]})",
                            "tri.mesh.json");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->vertices()[1], glm::vec3(2, 0, 0));
    EXPECT_EQ(m->triangles(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(m->colors()[0], Color(1, 0, 0, 1));
    EXPECT_EQ(m->colors()[1], Color(0, 1, 0, 0.5f));
    EXPECT_EQ(log.ErrorCount(), 0);
    for (const char* bad : {R"({"vertices": [[0, 0, 0]], "triangles": [0, 0, 1]})",  // no vertex 1
                            R"({"vertices": [[0, "x", 0]]})", R"({"vertices": [[0, 0]], "colors": [[1, 1, 1], [1, 1, 1]]})",
                            R"([1, 2, 3])", R"({"vertices": )"}) {
        // Cleared for each input, so the count below belongs to this one alone: a broken file
        // gives one error, not a series.
        log.Clear();
        EXPECT_FALSE(Mesh::FromJson(bad, "bad.mesh.json")) << bad;
        EXPECT_EQ(log.ErrorCount(), 1) << bad;
    }
}

TEST_F(RenderShapes, AMeshDrawsThroughItsTransformWithItsSortingOrder) {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetName("LineMesh");
    mesh->SetVertices({{0, 0, 0}, {2, 0, 0}, {0, 1, 0}, {2, 1, 0}});
    mesh->SetTriangles({0, 1, 3, 3, 2, 0});
    mesh->SetColors({Color{1, 0, 0, 1}, Color::white(), Color::white(), Color::white()});
    GameObject* go = GameObject::Create("Ribbon");
    go->transform()->SetPosition({-1, -1, 0});
    go->AddComponent<MeshFilter>()->SetMesh(mesh);
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetSortingOrder(90);
    r->SetColor({0.5f, 1, 1, 1});
    s.t.Frame();
    const DrawCall* c = rec->Find("LineMesh");
    ASSERT_NE(c, nullptr);
    // The corner at (-1, -1) lands on pixel (160 - 20, 90 - 20) = (140, 70), and the 2 by 1 unit
    // mesh covers 40 by 20 pixels.
    EXPECT_TRUE(test::RectNear(c->bounds, ScreenRect{140, 70, 40, 20}));
    EXPECT_EQ(c->indexCount, 6);
    EXPECT_EQ(c->key.order, 90);
    // The recorded colour is that of vertex 0: red (1, 0, 0) times (0.5, 1, 1) gives (0.5, 0, 0).
    EXPECT_NEAR(c->color.r, 0.5f, 0.01f);  // vertex colour times renderer colour
    EXPECT_NEAR(c->color.g, 0.0f, 0.01f);

    // Vertices shrunk under the triangles: the triangles that lost a corner are not drawn.
    mesh->SetVertices({{0, 0, 0}, {2, 0, 0}, {0, 1, 0}});
    // Both triangles, 0-1-3 and 3-2-0, use the lost vertex 3, so nothing is left and no call is
    // recorded at all.
    s.t.Frame();
    EXPECT_EQ(rec->Find("LineMesh"), nullptr);
}

TEST_F(RenderShapes, ALineRunsFromStartToEndWidthAndColour) {
    GameObject* go = GameObject::Create("Line");
    auto* line = go->AddComponent<LineRenderer>();
    line->SetPositionCount(3);
    line->SetPosition(0, {-2, 0, 0});
    line->SetPosition(1, {0, 0, 0});
    line->SetPosition(2, {2, 0, 0});
    line->SetWidth(1.0f, 0.0f);
    line->SetColors({1, 0, 0, 1}, {0, 0, 1, 1});
    LogCapture log;
    // Three points have indices 0 to 2. Writing index 3 logs an error and does not grow the line;
    // reading it gives zero.
    line->SetPosition(3, {9, 9, 9});  // no such point
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_EQ(line->GetPosition(3), glm::vec3(0));
    s.t.Frame();
    ASSERT_EQ(rec->calls().size(), 2u);  // the camera's clear, then the line
    const DrawCall& c = rec->calls()[1];
    // The width tapers from 1 unit to 0, so the box is as high as the start: y from -0.5 to 0.5 is
    // pixels 80 to 100, and x from -2 to 2 is 120 to 200.
    EXPECT_TRUE(test::RectNear(c.bounds, ScreenRect{120, 80, 80, 20}));
    // Each segment is two triangles of three indices: 2 * 2 * 3 = 12.
    EXPECT_EQ(c.indexCount, 12);  // two segments
    EXPECT_EQ(c.color, Color(1, 0, 0, 1));

    line->SetUseWorldSpace(false);  // the points follow the object
    go->transform()->SetPosition({0, 2, 0});
    s.t.Frame();
    // The object went up 2 units, so the box rises 40 pixels, from 80 to 120.
    EXPECT_TRUE(test::RectNear(rec->calls()[1].bounds, ScreenRect{120, 120, 80, 20}));
}

TEST_F(RenderShapes, TextMeshIsFontSizeTimesCharacterSizeOverTenUnitsHigh) {
    GameObject* go = GameObject::Create("Label");
    go->transform()->SetPosition({1, 1, 0});
    auto* t = go->AddComponent<TextMesh>();
    t->SetText("Score 42");
    t->SetFontSize(20);
    t->SetCharacterSize(0.25f);  // 0.5 units: 10 px
    t->SetAnchor(TextAnchor::LowerCenter);
    t->SetSortingOrder(3);
    s.t.Frame();
    const DrawCall* c = rec->Find("Score 42");
    ASSERT_NE(c, nullptr);
    EXPECT_NEAR(c->bounds.h, 10.0f, 0.01f);
    // The anchor (1, 1) is pixel (180, 110). LowerCenter puts the bottom edge on it and centres
    // the text across it.
    EXPECT_NEAR(c->bounds.y, 110.0f, 0.01f);
    EXPECT_NEAR(c->bounds.x + c->bounds.w / 2, 180.0f, 0.01f);
    EXPECT_GT(c->bounds.w, 20.0f);
    EXPECT_EQ(c->key.order, 3);

    t->SetText("two\nlines");
    t->SetAnchor(TextAnchor::UpperLeft);
    s.t.Frame();
    c = rec->Find("two\nlines");
    ASSERT_NE(c, nullptr);
    // Two lines of 10 pixels each. With UpperLeft the block hangs down and to the right from the
    // same anchor pixel.
    EXPECT_NEAR(c->bounds.h, 20.0f, 0.01f);
    EXPECT_NEAR(c->bounds.x, 180.0f, 0.01f);
    EXPECT_NEAR(c->bounds.y + c->bounds.h, 110.0f, 0.01f);
}

TEST_F(RenderShapes, ParticlesEmitByRateLiveTheirLifetimeAndRepeatWithTheSeed) {
    auto run = [&](std::uint32_t seed) {
        // Seeded before anything is emitted, so that the particles' random draws start from the
        // same state in runs with equal seeds.
        Random::InitState(seed);
        GameObject* go = GameObject::Create("Dust");
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->SetPlayOnAwake(false);
        ps->SetEmissionRate(30);
        ps->SetStartLifetime(0.5f);
        ps->SetStartSpeed(2);
        ps->SetStartColor({1, 1, 0, 1});
        s.t.Frame();
        EXPECT_FALSE(ps->isPlaying());
        EXPECT_EQ(ps->particleCount(), 0);
        ps->Play();
        EXPECT_TRUE(ps->isPlaying());
        s.t.Frames(12);  // 0.2 s at 30 a second
        EXPECT_EQ(ps->particleCount(), 6);
        std::vector<glm::vec3> where;
        for (const auto& p : ps->particles()) where.push_back(p.position);
        ps->Stop();
        EXPECT_FALSE(ps->isPlaying());
        EXPECT_TRUE(ps->IsAlive());
        // Three frames add 0.05 s, so even the oldest particle is about 0.25 s old, well under its
        // 0.5 s lifetime.
        s.t.Frames(3);
        EXPECT_EQ(ps->particleCount(), 6);  // no new ones, the old fly on
        // Each particle is a quad of six indices: 6 * 6 = 36.
        EXPECT_EQ(rec->calls().back().indexCount, 36);
        s.t.Seconds(0.5);
        EXPECT_EQ(ps->particleCount(), 0);
        EXPECT_FALSE(ps->IsAlive());
        // The object is removed and a frame stepped before returning, so the next run does not
        // find these particles in the scene.
        Destroy(go);
        s.t.Frame();
        return where;
    };
    const auto a = run(7), b = run(7), c = run(8);
    // Positions are compared exactly: the same seed must repeat the run bit for bit, not just
    // closely.
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST_F(RenderShapes, AParticleRunThatDoesNotLoopEndsAfterItsDuration) {
    GameObject* go = GameObject::Create("Puff");
    auto* ps = go->AddComponent<ParticleSystem>();  // plays on its first Start
    ps->SetLoop(false);
    ps->SetDuration(0.1f);
    ps->SetEmissionRate(100);
    ps->SetStartLifetime(0.2f);
    s.t.Frame();
    EXPECT_TRUE(ps->isPlaying());
    s.t.Seconds(0.15);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());  // until its particles are gone
    // Nothing has died yet, since the lifetime is 0.2 s, so this count is the whole output: 0.1 s
    // at 100 a second is 10, give or take one for frame rounding.
    const int emitted = ps->particleCount();
    EXPECT_GE(emitted, 9);
    EXPECT_LE(emitted, 11);
    // The last particles are born at about 0.1 s and gone by about 0.3 s; this step passes 0.4 s.
    s.t.Seconds(0.25);
    EXPECT_FALSE(ps->isPlaying());
    // A frozen clock freezes the particles.
    ps->Play();
    // At 100 a second these 0.05 s leave a few particles alive, which front() below needs.
    s.t.Frames(3);
    Time::SetTimeScale(0);
    const int n = ps->particleCount();
    const auto pos = ps->particles().front().position;
    s.t.Frames(10);
    EXPECT_EQ(ps->particleCount(), n);
    EXPECT_EQ(ps->particles().front().position, pos);
    // Set through a static call and not through the scene, so it is put back to 1 rather than left
    // at zero.
    Time::SetTimeScale(1);
}

}  // namespace
}  // namespace dm

namespace dm {
namespace {

// Values from scene data that would overflow a conversion: drawn (or not)
// without undefined behaviour, which the sanitizers of the test build catch.
TEST(RenderShapesOutOfRange, HugeAndBrokenValuesDoNotOverflow) {
    std::string error;
    auto sw = SoftwareBackend::Create(64, 64, error);
    ASSERT_NE(sw, nullptr);
    // The options are built by a lambda called on the spot, so that the scene has the same 64 by
    // 64 size as the software backend.
    test::RenderTestScene s(nullptr, [] {
        test::TestEngineOptions o;
        o.width = 64;
        o.height = 64;
        return o;
    }());
    GameObject* go = GameObject::Create("Burst");
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->SetEmissionRate(1e30f);
    ps->SetMaxParticles(50);
    auto* line = GameObject::Create("Far")->AddComponent<LineRenderer>();
    line->SetPositions({{-1e30f, 0, 0}, {1e30f, 1e30f, 0}, {0, std::nanf(""), 0}});
    line->SetWidth(1e20f, 1e20f);
    auto* text = GameObject::Create("Big")->AddComponent<TextMesh>();
    text->SetText("big");
    text->SetCharacterSize(1e30f);
    s.t.Frames(2);
    // At this rate one frame asks for more than 1e28 particles; the maximum of 50 has to hold
    // before that number is used as a count.
    EXPECT_EQ(ps->particleCount(), 50);
    DrawList& list = s.render->drawList();
    // The clip runs from -1e30 to 9e30 on both axes, so it still contains the whole frame.
    list.PushClip({-1e30f, -1e30f, 1e31f, 1e31f});
    list.AddRect({-1e30f, 0, 1e31f, 1e20f}, Color::white(), {DrawPass::Overlay, 0, 0, 0, 0});
    const glm::vec2 corners[4] = {{0, 0}, {std::nanf(""), 0}, {1e30f, 1e30f}, {0, 1e30f}};
    list.AddPlaceholder(corners, "nan", {DrawPass::Overlay, 0, 0, 0, 0});
    list.PopClip();
    sw->Submit(list);
    // The rectangle spans x up to 9e30 and y from 0 to 1e20, so pixel (5, 5) must be white: huge
    // values are cut to the frame, not dropped.
    EXPECT_EQ(sw->PixelAt(5, 5), (Rgba8{255, 255, 255, 255}));
}

}  // namespace
}  // namespace dm
