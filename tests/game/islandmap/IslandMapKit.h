#pragma once
// Helpers for tests of the island map played from its scene file: the map
// loaded with what the progress store holds, its parts found the way the
// scene wires them, and a finger (the mouse) put down, moved and lifted at
// world points of the map, as a child's would be. Nothing here reaches into
// the map's components to act; the tests only look.
//
//   test::TestEngine t;
//   SaveData::BoxSceneTheme(2);
//   MapKit map(t);
//   map.Load();                       // "selectlevel", its first frame run
//   map.Tap(map.NodePoint(2, 1));     // a tap on level 1 of island 2
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/islandmap/IslandCarousel.h"
#include "game/islandmap/LevelButton.h"
#include "game/islandmap/LevelNodeBounce.h"
#include "game/islandmap/MapDinosaur.h"
#include "game/islandmap/ThemeIsland.h"
#include "tests/support/Play.h"
#include "tests/support/TestEngine.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace dm::test {

class MapKit {
public:
    explicit MapKit(TestEngine& t) : t_(t) {}

    // Loads the island map as a scene change does and runs its first frame.
    void Load() {
        t_->scenes().LoadScene("selectlevel");
        t_.Frame();
    }

    IslandCarousel* carousel() const { return FindObjectOfType<IslandCarousel>(); }
    ThemeIsland* island(int theme) const {
        IslandCarousel* c = carousel();
        if (!c || theme < 1 || theme > static_cast<int>(c->islands.size())) return nullptr;
        GameObject* go = c->islands[static_cast<std::size_t>(theme - 1)].Get();
        return go ? go->GetComponent<ThemeIsland>() : nullptr;
    }
    LevelButton* button(int theme, int level) const {
        ThemeIsland* i = island(theme);
        if (!i || level < 1 || level > static_cast<int>(i->levelButtons.size())) return nullptr;
        return i->levelButtons[static_cast<std::size_t>(level - 1)].Get();
    }
    Transform* dinosaur() const {
        MapDinosaur* d = MapDinosaur::current.Get();
        return d ? d->marker.Get() : nullptr;
    }
    // The world x of the strip.
    float stripX() const { return carousel()->strip->position().x; }
    // The index (0..5) of the island the carousel is centred on or sliding to.
    int currentIndex() const { return carousel()->IndexOf(carousel()->currentIsland.Get()); }

    // Where a node stands in the world now.
    glm::vec3 NodePoint(int theme, int level) const { return button(theme, level)->transform()->position(); }

    static glm::vec2 Screen(const glm::vec3& world) {
        return test::ScreenOf({world.x, world.y, 0.0f});
    }

    void Down(const glm::vec3& world) {
        finger_ = world;
        Input::QueueMouseMove(Screen(world));
        t_.Frame();
        Input::QueueMouseButton(0, true, Screen(world));
        t_.Frame();
    }
    void MoveTo(const glm::vec3& world) {
        finger_ = world;
        Input::QueueMouseMove(Screen(world));
        t_.Frame();
    }
    void Up() {
        Input::QueueMouseButton(0, false, Screen(finger_));
        t_.Frame();
    }
    void Tap(const glm::vec3& world) {
        Down(world);
        Up();
    }
    // Down at `from`, `frames` even moves to `to`, up there.
    void Drag(const glm::vec3& from, const glm::vec3& to, int frames) {
        Down(from);
        for (int i = 1; i <= frames; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / frames));
        Up();
    }

    // Live objects named "Audio:<clip>": the one-shot and tracked sounds playing.
    static int Playing(const std::string& clip) {
        int n = 0;
        for (const auto& go : Engine::Get().objects())
            if (!go->IsDestroyed() && !go->IsDestroying() && go->name() == "Audio:" + clip) ++n;
        return n;
    }

private:
    TestEngine& t_;
    glm::vec3 finger_{0.0f};
};

inline bool Near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-3f) {
    return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps;
}

}  // namespace dm::test
