// Whole box levels played from their scene files through the input layer
// only: presses, drags and cut strokes at screen positions, as a child would.
// A small solver looks at the blocks on the ground (never at the level file)
// and picks the next move: carry a block with the missing number onto the
// car, join two blocks that make it, or cut a block along a grid line.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "game/app/App.h"
#include "game/app/SaveData.h"
#include "game/boxlevel/BoxCell.h"
#include "game/boxlevel/BoxLevelController.h"
#include "game/boxlevel/NumberBlock.h"
#include "game/boxlevel/NumberBoard.h"
#include "game/flow/LoadMode.h"
#include "game/flow/MgrLevel.h"
#include "tests/support/TestEngine.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace dm {
namespace {

struct BlockView {
    NumberBlock* block = nullptr;
    std::vector<glm::vec2> cells;  // world positions
    int number = 0;
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
};

// "the 4 at (0.75, -6.5)": a block by its number and bottom-left cell.
std::string Describe(const BlockView& b);

// Plays one level through Input with the mouse (finger 0).
class Player {
public:
    explicit Player(test::TestEngine& t) : t_(t) {}

    int delivered = 0, joins = 0, cuts = 0;
    std::string lastMove;  // what the last Move() did, for a report

    BoxLevelController* level() const { return BoxLevelController::instance; }

    glm::vec2 Screen(glm::vec2 world) const {
        const glm::vec3 s = Camera::main()->WorldToScreenPoint({world.x, world.y, 0.0f});
        return {s.x, s.y};
    }

    void MoveTo(glm::vec2 world) {
        Input::QueueMouseMove(Screen(world));
        t_.Frame();
        finger_ = world;
    }
    void Down(glm::vec2 world) {
        Input::QueueMouseButton(0, true, Screen(world));
        t_.Frame();
        finger_ = world;
    }
    void Up() {
        Input::QueueMouseButton(0, false, Screen(finger_));
        t_.Frame();
    }
    // Moves the finger in steps of at most `step` world units a frame.
    void Glide(glm::vec2 to, float step) {
        const glm::vec2 from = finger_;
        const float length = glm::length(to - from);
        const int n = std::max(1, static_cast<int>(std::ceil(length / step)));
        for (int i = 1; i <= n; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / n));
    }
    void Hold(int frames) {
        for (int i = 0; i < frames; ++i) MoveTo(finger_);
    }

    // Until the player may act again (or the level has gone).
    bool WaitForInput(double maxSeconds = 20.0) {
        for (int i = 0; i < static_cast<int>(maxSeconds * 60); ++i) {
            BoxLevelController* c = level();
            if (!c) return false;
            bool busy = false;
            for (const auto& b : c->blocks)
                if (b && (b->_dragging || b->_falling)) busy = true;
            if (c->inputReady && !busy) return true;
            t_.Frame();
        }
        return false;
    }

    std::vector<BlockView> Blocks() const {
        std::vector<BlockView> out;
        for (const auto& ref : level()->blocks) {
            NumberBlock* b = ref.Get();
            if (!b) continue;
            BlockView v;
            v.block = b;
            for (BoxCell* c : b->GetComponentsInChildren<BoxCell>()) {
                const glm::vec3 p = c->transform()->position();
                v.cells.push_back({p.x, p.y});
                v.number += c->_value;
            }
            if (v.cells.empty()) continue;
            v.minX = v.maxX = v.cells[0].x;
            v.minY = v.maxY = v.cells[0].y;
            for (glm::vec2 p : v.cells) {
                v.minX = std::min(v.minX, p.x), v.maxX = std::max(v.maxX, p.x);
                v.minY = std::min(v.minY, p.y), v.maxY = std::max(v.maxY, p.y);
            }
            out.push_back(v);
        }
        return out;
    }

    // The bottom-left cell: where the block is taken and measured from.
    static glm::vec2 Handle(const BlockView& b) {
        glm::vec2 best = b.cells[0];
        for (glm::vec2 p : b.cells)
            if (p.y < best.y - 0.01f || (std::fabs(p.y - best.y) < 0.01f && p.x < best.x)) best = p;
        return best;
    }

    // Carries a block so that its handle ends at `target` and lets go.
    void Carry(const BlockView& b, glm::vec2 target) {
        const glm::vec2 handle = Handle(b);
        MoveTo(handle);
        Down(handle);
        Hold(2);
        Glide(target, 0.4f);
        Hold(4);
        Up();
    }

    void Deliver(const BlockView& b) {
        NumberBoard* board = level()->numberBoard.Get();
        ASSERT_NE(board, nullptr);
        float top = -100.0f;
        for (Transform* s : board->SlotTransforms()) top = std::max(top, s->position().y);
        // The handle over the slot of x -1.5 (a block is at most four columns
        // wide here), its bottom row well clear of the highest slot.
        const glm::vec2 handle = Handle(b);
        lastMove = "carry " + Describe(b) + " onto the car";
        Carry(b, {-3.0f + (handle.x - b.minX), top + 1.3f});
        ++delivered;
    }

    // Puts `a` on top of `b`'s leftmost column.
    void Join(const BlockView& a, const BlockView& b) {
        float columnTop = -100.0f;
        for (glm::vec2 p : b.cells)
            if (std::fabs(p.x - b.minX) < 0.01f) columnTop = std::max(columnTop, p.y);
        const glm::vec2 handle = Handle(a);
        lastMove = "put " + Describe(a) + " on " + Describe(b);
        Carry(a, {b.minX + (handle.x - a.minX), columnTop + 1.5f});
        ++joins;
    }

    // A vertical stroke down through column x, just right of its centre:
    // the cells of that column and left of it leave as a new block.
    void CutAfterColumn(const BlockView& b, float x) {
        const glm::vec2 start{x + 0.3f, b.maxY + 1.6f};
        MoveTo(start);
        Down(start);
        Glide({x + 0.3f, b.minY - 0.2f}, 0.12f);
        Up();
    }

    // A horizontal stroke rightwards through row y, just above its centre:
    // that row and the rows under it leave as a new block.
    void CutAboveRow(const BlockView& b, float y) {
        const glm::vec2 start{b.minX - 1.2f, y + 0.3f};
        MoveTo(start);
        Down(start);
        Glide({b.maxX + 0.2f, y + 0.3f}, 0.12f);
        Up();
    }

    struct Cut {
        bool vertical;
        float at;
        int piece;  // cells that leave
        int rest;
    };
    static std::vector<Cut> Cuts(const BlockView& b) {
        std::vector<Cut> out;
        // Keyed by hundredths so that float noise cannot split a column.
        std::map<long, int> columns, rows;
        for (glm::vec2 p : b.cells) {
            columns[std::lround(p.x * 100.0f)]++;
            rows[std::lround(p.y * 100.0f)]++;
        }
        int left = 0;
        for (auto it = columns.begin(); std::next(it) != columns.end(); ++it) {
            left += it->second;
            out.push_back({true, static_cast<float>(it->first) / 100.0f, left, b.number - left});
        }
        int below = 0;
        for (auto it = rows.begin(); std::next(it) != rows.end(); ++it) {
            below += it->second;
            out.push_back({false, static_cast<float>(it->first) / 100.0f, below, b.number - below});
        }
        return out;
    }

    void DoCut(const BlockView& b, const Cut& c) {
        ++cuts;
        lastMove = fmt::format("cut {} {} {} into {} and {}", Describe(b), c.vertical ? "after column" : "above row",
                               c.at, c.piece, c.rest);
        if (c.vertical)
            CutAfterColumn(b, c.at);
        else
            CutAboveRow(b, c.at);
    }

    // One move towards the missing number; false when none is left.
    bool Move() {
        const int need = level()->neededNumber;
        std::vector<BlockView> blocks = Blocks();
        for (const BlockView& b : blocks)
            if (b.number == need) {
                Deliver(b);
                return true;
            }
        for (std::size_t i = 0; i < blocks.size(); ++i)
            for (std::size_t j = 0; j < blocks.size(); ++j)
                if (i != j && blocks[i].number + blocks[j].number == need && blocks[i].number <= blocks[j].number) {
                    Join(blocks[i], blocks[j]);
                    return true;
                }
        std::sort(blocks.begin(), blocks.end(), [](const BlockView& x, const BlockView& y) { return x.number > y.number; });
        for (const BlockView& b : blocks) {
            if (b.number <= need) continue;
            // A cut that leaves the number, or a piece another block completes.
            std::optional<Cut> chosen, fallback;
            for (const Cut& c : Cuts(b)) {
                bool completes = c.piece == need || c.rest == need;
                for (const BlockView& o : blocks)
                    if (o.block != b.block && (c.piece + o.number == need || c.rest + o.number == need))
                        completes = true;
                if (completes && !chosen) chosen = c;
                if (!fallback || std::max(c.piece, c.rest) < std::max(fallback->piece, fallback->rest)) fallback = c;
            }
            if (!chosen) chosen = fallback;
            if (chosen) {
                DoCut(b, *chosen);
                return true;
            }
        }
        if (blocks.size() >= 2) {
            Join(blocks[1], blocks[0]);
            return true;
        }
        lastMove = "none found";
        return false;
    }

    // The blocks on the ground and the number the car needs.
    std::string Ground() const {
        BoxLevelController* c = level();
        if (!c) return "the level has gone";
        std::string text = fmt::format("the car needs {}; on the ground:", c->neededNumber);
        for (const BlockView& b : Blocks()) text += " " + Describe(b) + (b.block->_falling ? " (falling)" : "");
        return text;
    }

private:
    test::TestEngine& t_;
    glm::vec2 finger_{0.0f};
};

std::string Describe(const BlockView& b) {
    const glm::vec2 at = Player::Handle(b);
    return fmt::format("the {} at ({}, {})", b.number, at.x, at.y);
}

struct Played {
    int questions = 0;
    int moves = 0;
    int delivered = 0, joins = 0, cuts = 0;
    std::string requested;
    LoadMode mode = LoadMode::Default;
    std::vector<std::string> trail;  // "question 2, move 5: cut the 4 at ..."
    std::string stall;               // where the play stopped short, if it did

    // For a failing check: where it stalled and the moves that led there.
    std::string Report() const {
        std::string text = "\n" + (stall.empty() ? std::string("no stall") : "stalled: " + stall) + "\nlast moves:";
        const std::size_t from = trail.size() > 8 ? trail.size() - 8 : 0;
        for (std::size_t i = from; i < trail.size(); ++i) text += "\n  " + trail[i];
        return text;
    }
};

Played PlayLevel(test::TestEngine& t, int theme, int level) {
    SaveData::BoxSceneTheme(theme);
    SaveData::BoxThemeLevel(level);
    Played result;
    EXPECT_TRUE(t->scenes().LoadScene("boxlevel_" + std::to_string(theme)));
    t.Frame();
    Player p(t);
    BoxLevelController* c = p.level();
    EXPECT_NE(c, nullptr);
    if (!c) return result;
    App::GetMgrLevel()->LoadRequested.Add([&](const std::string& name) {
        result.requested = name;
        result.mode = App::GetMgrLevel()->targetMode();
    });
    int question = 0;
    auto where = [&] { return fmt::format("question {}, move {}", question, result.moves); };
    while (result.moves < 60 && result.requested.empty()) {
        if (!p.WaitForInput()) {
            if (result.requested.empty())
                result.stall = fmt::format("{} ({}): the input never opened again; {}", where(), p.lastMove, p.Ground());
            break;
        }
        if (c->questionIndex != question) {
            question = c->questionIndex;
            ++result.questions;
        }
        if (!p.Move()) {
            result.stall = fmt::format("{}: no move left; {}", where(), p.Ground());
            break;
        }
        ++result.moves;
        result.trail.push_back(fmt::format("{}: {}", where(), p.lastMove));
    }
    if (result.requested.empty() && result.stall.empty())
        result.stall = fmt::format("{}: 60 moves did not finish the level; {}", where(), p.Ground());
    // The board rides the last block away and the level leaves.
    for (int i = 0; i < 600 && result.requested.empty(); ++i) t.Frame();
    if (result.requested.empty() && result.stall.empty())
        result.stall = fmt::format("{} ({}): the level never left", where(), p.lastMove);
    result.delivered = p.delivered, result.joins = p.joins, result.cuts = p.cuts;
    return result;
}

TEST(BoxLevelPlay, FirstLevelOfTheMeadowIsSolvedThroughInputAndGoesOnToTheAssembly) {
    test::TestEngine t;
    RenderSystem::Ensure();
    LogCapture log;
    const Played played = PlayLevel(t, 1, 1);
    EXPECT_EQ(played.stall, "") << played.Report();
    EXPECT_EQ(played.questions, 5);
    EXPECT_EQ(played.delivered, 5);
    // The island's first level is played by dragging alone: each pile holds
    // just the missing number.
    EXPECT_EQ(played.cuts, 0) << played.Report();
    EXPECT_EQ(played.joins, 0) << played.Report();
    EXPECT_EQ(played.requested, "machineassemble_1");
    EXPECT_EQ(played.mode, LoadMode::StreamFadeAsync);
    EXPECT_EQ(SaveData::questionShapes.size(), 5u);
    EXPECT_EQ(log.ErrorCount(), 0);
    // The assembly scene comes in under the veil.
    t.Seconds(3.0);
    EXPECT_EQ(t->scenes().GetActiveScene().name, "machineassemble_1");
    EXPECT_EQ(log.ErrorCount(), 0);
}

// A later level with car boxes, joins and cuts on another island.
TEST(BoxLevelPlay, LaterLevelWithCarBoxesJoinsAndCutsIsSolved) {
    test::TestEngine t;
    RenderSystem::Ensure();
    LogCapture log;
    const Played played = PlayLevel(t, 4, 7);
    EXPECT_EQ(played.stall, "") << played.Report();
    EXPECT_EQ(played.questions, 5);
    EXPECT_EQ(played.delivered, 5);
    EXPECT_GE(played.joins, 1);
    EXPECT_GE(played.cuts, 1);
    EXPECT_EQ(played.requested, "machineassemble_4");
    EXPECT_EQ(log.ErrorCount(), 0);
}

}  // namespace
}  // namespace dm
