#pragma once
// A small headless scene for drawing tests: a 320x180 screen (unless other
// options are given) and an orthographic main camera at z = -10 that shows
// 9 world units over the screen's height (20 pixels a unit at 320x180), with
// the origin at the screen's centre (160, 90).
#include "engine/core/GameObject.h"
#include "engine/render/Atlas.h"
#include "engine/render/Camera.h"
#include "engine/render/RegisterRender.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace dm::test {

// Screen rectangles compared to a hundredth of a pixel.
inline ::testing::AssertionResult RectNear(const ScreenRect& a, const ScreenRect& b) {
    auto near = [](float x, float y) { return std::abs(x - y) < 0.01f; };
    if (near(a.x, b.x) && near(a.y, b.y) && near(a.w, b.w) && near(a.h, b.h)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "{" << a.x << ", " << a.y << ", " << a.w << ", " << a.h << "} is not {"
                                         << b.x << ", " << b.y << ", " << b.w << ", " << b.h << "}";
}

inline TestEngineOptions SmallScreen() {
    TestEngineOptions o;
    o.width = 320;
    o.height = 180;
    return o;
}

struct RenderTestScene {
    explicit RenderTestScene(std::unique_ptr<RenderBackend> backend, TestEngineOptions options = SmallScreen())
        : t(options) {
        RegisterRenderTypes();
        render = static_cast<RenderSystem*>(t->AddSystem(std::make_unique<RenderSystem>(std::move(backend))));
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition({0, 0, -10});
        camera = go->AddComponent<Camera>();
        camera->SetOrthographicSize(4.5f);
        camera->SetBackgroundColor({0, 0, 1, 1});
    }

    // A texture of one colour, w x h pixels.
    static std::shared_ptr<Texture> Solid(int w, int h, Rgba8 c) {
        std::vector<std::uint8_t> px;
        for (int i = 0; i < w * h; ++i) px.insert(px.end(), {c.r, c.g, c.b, c.a});
        return std::make_shared<Texture>(w, h, std::move(px));
    }
    // An atlas of 20 px a unit with sprites "red" and "green" (20 x 20 px each).
    static std::shared_ptr<Atlas> RedGreen() {
        std::vector<std::uint8_t> px;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 40; ++x) {
                if (x < 20) px.insert(px.end(), {255, 0, 0, 255});
                else px.insert(px.end(), {0, 255, 0, 255});
            }
        auto atlas = Atlas::Create(std::make_shared<Texture>(40, 20, std::move(px)), 20.0f);
        atlas->Add("red", {0, 0, 20, 20});
        atlas->Add("green", {20, 0, 20, 20});
        return atlas;
    }

    TestEngine t;
    RenderSystem* render = nullptr;
    Camera* camera = nullptr;
};

}  // namespace dm::test
