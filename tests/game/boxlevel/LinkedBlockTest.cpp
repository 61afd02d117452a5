// Link markers: a box shows the marker of each side that has a neighbour one
// grid step away (within 0.1 in the x-y plane) among the given positions.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/boxlevel/LinkedBlock.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace dm {
namespace {

// Checks which of a box's four link markers are lit after it is handed a list of positions.
// MakeBox builds a LinkedBlock with four child markers wired to it, UpdateLinkMarkers switches
// them, and Shown turns their states into a string to compare. The tests cover single refreshes,
// several boxes sharing one list, and the state before the first refresh.
struct Box {
    LinkedBlock* block = nullptr;
    std::array<GameObject*, 4> markers{};  // up, down, left, right

    // Letters come out in the fixed order U, D, L, R, so an expected string must keep it: up and
    // right lit reads "UR", never "RU".
    std::string Shown() const {
        std::string s;
        const char* names = "UDLR";
        for (int i = 0; i < 4; ++i)
            if (markers[static_cast<std::size_t>(i)]->activeSelf()) s += names[i];
        return s;
    }
};

Box MakeBox(const glm::vec3& at, bool markersOn = true) {
    GameObject* go = GameObject::Create("Box");
    go->transform()->SetPosition(at);
    Box box;
    box.block = go->AddComponent<LinkedBlock>();
    for (std::size_t i = 0; i < 4; ++i) {
        GameObject* m = GameObject::Create("Marker");
        m->transform()->SetParent(go->transform(), false);
        m->SetActive(markersOn);
        box.markers[i] = m;
    }
    // The order must match the letters in Shown, or a lit marker would be reported as another
    // side.
    box.block->_upMarker = box.markers[0];
    box.block->_downMarker = box.markers[1];
    box.block->_leftMarker = box.markers[2];
    box.block->_rightMarker = box.markers[3];
    return box;
}

TEST(LinkedBlock, EachSideLightsOnlyForANeighbourOneStepAwayOnItsAxis) {
    test::TestEngine t;
    struct Case {
        const char* what;
        std::vector<glm::vec3> others;  // besides the box's own position (at the origin)
        std::string shown;
    };
    // One step is 1.5. An offset of 0.099 from that point still lights the marker while 0.1 does
    // not, so the limit itself is excluded.
    const std::vector<Case> cases = {
        {"empty list", {}, ""},
        {"only itself", {{0, 0, 0}}, ""},
        {"right neighbour", {{1.5f, 0, 0}}, "R"},
        {"left neighbour", {{-1.5f, 0, 0}}, "L"},
        {"above and below", {{0, 1.5f, 0}, {0, -1.5f, 0}}, "UD"},
        {"0.099 off the point", {{1.5f + 0.099f, 0, 0}}, "R"},
        {"0.1 off the point", {{1.5f, 0.1f, 0}}, ""},
        {"exact on one side, 0.11 off on the other", {{1.5f, 0.0f, 0}, {-1.61f, 0, 0}}, "R"},
        {"diagonal", {{1.5f, 1.5f, 0}}, ""},
        {"another z still counts", {{0, 1.5f, 7.0f}}, "U"},
        {"two steps away", {{3.0f, 0, 0}}, ""},
        {"duplicates change nothing", {{1.5f, 0, 0}, {1.5f, 0, 0}, {0, 0, 0}}, "R"},
    };
    for (const Case& c : cases) {
        // The markers start lit, so an expected empty string proves that the refresh hides them.
        Box box = MakeBox({0, 0, 0});
        std::vector<glm::vec3> positions = c.others;
        if (std::string(c.what) != "empty list") positions.push_back({0, 0, 0});
        box.block->UpdateLinkMarkers(positions);
        EXPECT_EQ(box.Shown(), c.shown) << c.what;
        // The block keeps the list as given, with duplicates and its own position.
        EXPECT_EQ(box.block->_positions, positions) << c.what;
    }
}

TEST(LinkedBlock, NeighboursLightFacingMarkersAndAGoneNeighbourIsHiddenOnRefresh) {
    test::TestEngine t;
    // Here the markers start hidden, so each lit one was switched on by the refresh.
    Box left = MakeBox({2.0f, 3.0f, 0}, false);
    Box right = MakeBox({3.5f, 3.0f, 0}, false);
    Box top = MakeBox({2.0f, 4.5f, 0}, false);
    const std::vector<glm::vec3> all = {{2.0f, 3.0f, 0}, {3.5f, 3.0f, 0}, {2.0f, 4.5f, 0}};
    // The right and top boxes are diagonal to each other, so each links only to the left box.
    for (Box* b : {&left, &right, &top}) b->block->UpdateLinkMarkers(all);
    EXPECT_EQ(left.Shown(), "UR");
    EXPECT_EQ(right.Shown(), "L");
    EXPECT_EQ(top.Shown(), "D");

    // The right box leaves: the next refresh hides the marker towards it.
    left.block->UpdateLinkMarkers({{2.0f, 3.0f, 0}, {2.0f, 4.5f, 0}});
    EXPECT_EQ(left.Shown(), "U");
}

TEST(LinkedBlock, MarkersKeepTheirTemplateStateUntilTheFirstRefreshAndMissingOnesAreSkipped) {
    test::TestEngine t;
    Box box = MakeBox({0, 0, 0}, true);
    t.Frames(2);
    EXPECT_EQ(box.Shown(), "UDLR");
    // This drops only the block's reference; box.markers still reaches the lit object.
    box.block->_leftMarker.Reset();
    box.block->UpdateLinkMarkers({{0, 0, 0}, {1.5f, 0, 0}});
    EXPECT_EQ(box.Shown(), "LR");  // the unreferenced left marker is left alone
}

}  // namespace
}  // namespace dm
