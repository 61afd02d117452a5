#pragma once
// Plays the running box level to its end through the input layer only:
// presses, drags and cut strokes at screen positions, with the mouse as the
// finger, as a child would. A small solver looks at the blocks on the ground
// (never at the level file) and picks the next move: carry the block with the
// missing number onto the car, join two blocks that make it, or cut a block
// along a grid line.
//
// How to use it:
//
//   test::BoxLevelSolver solver(t);               // with the box level loaded
//   const bool finished = solver.Play([&] { return !next.empty(); });
//   EXPECT_TRUE(finished) << solver.record().Report();  // the stall, last moves
//   EXPECT_EQ(solver.record().cuts, 0);
//
// `Play` stops as soon as `done` says so, also while it waits for the level
// to open the input again, so what follows sees the moment the level ended.
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/boxlevel/BoxCell.h"
#include "game/boxlevel/BoxLevelController.h"
#include "game/boxlevel/NumberBlock.h"
#include "game/boxlevel/NumberBoard.h"
#include "tests/support/TestEngine.h"

#include <fmt/format.h>
#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace dm::test {

class BoxLevelSolver {
public:
    // What a play did, kept for checks and for the message of a failing one.
    struct Record {
        int moves = 0;
        int questions = 0;  // questions the solver moved in
        int delivered = 0, joins = 0, cuts = 0;
        std::vector<std::string> trail;  // "question 2, move 5: cut the 4 at ..."
        std::string stall;               // where the play stopped short, if it did

        // Where it stalled and the moves that led there.
        std::string Report() const {
            std::string text = "\n" + (stall.empty() ? std::string("no stall") : "stalled: " + stall) + "\nlast moves:";
            const std::size_t from = trail.size() > 8 ? trail.size() - 8 : 0;
            for (std::size_t i = from; i < trail.size(); ++i) text += "\n  " + trail[i];
            return text;
        }
    };

    explicit BoxLevelSolver(TestEngine& t) : t_(t) {}

    // Plays until `done` says so; false, with the record's stall saying why, when
    // the play stops short: no move left, the input never opens again, or 60
    // moves do not finish the level.
    bool Play(const std::function<bool()>& done) {
        int question = 0;
        auto where = [&] { return fmt::format("question {}, move {}", question, record_.moves); };
        while (record_.moves < 60) {
            if (!WaitForInput(done)) {
                if (done()) return true;
                record_.stall = fmt::format("{} ({}): the input never opened again; {}", where(), lastMove_, Ground());
                return false;
            }
            if (level()->questionIndex != question) {
                question = level()->questionIndex;
                ++record_.questions;
            }
            if (!Move()) {
                record_.stall = fmt::format("{}: no move left; {}", where(), Ground());
                return false;
            }
            ++record_.moves;
            record_.trail.push_back(fmt::format("{}: {}", where(), lastMove_));
        }
        if (done()) return true;
        record_.stall = fmt::format("{}: 60 moves did not finish the level; {}", where(), Ground());
        return false;
    }

    const Record& record() const { return record_; }

private:
    struct Block {
        NumberBlock* block = nullptr;
        std::vector<glm::vec2> cells;  // world positions
        int number = 0;
        float minX = 0, maxX = 0, minY = 0, maxY = 0;
    };
    struct Cut {
        bool vertical;
        float at;
        int piece;  // cells that leave
        int rest;
    };

    static BoxLevelController* level() { return BoxLevelController::instance; }

    static glm::vec2 Screen(glm::vec2 world) {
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
        const int n = std::max(1, static_cast<int>(std::ceil(glm::length(to - from) / step)));
        for (int i = 1; i <= n; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / n));
    }
    void Hold(int frames) {
        for (int i = 0; i < frames; ++i) MoveTo(finger_);
    }

    // Until the player may act again; false when `done` says so first, the
    // level has gone, or 20 seconds pass.
    bool WaitForInput(const std::function<bool()>& done) {
        for (int i = 0; i < 20 * 60; ++i) {
            if (done()) return false;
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

    std::vector<Block> Blocks() const {
        std::vector<Block> out;
        for (const auto& ref : level()->blocks) {
            NumberBlock* b = ref.Get();
            if (!b) continue;
            Block v;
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
    static glm::vec2 Handle(const Block& b) {
        glm::vec2 best = b.cells[0];
        for (glm::vec2 p : b.cells)
            if (p.y < best.y - 0.01f || (std::fabs(p.y - best.y) < 0.01f && p.x < best.x)) best = p;
        return best;
    }

    // "the 4 at (0.75, -6.5)": a block by its number and bottom-left cell.
    static std::string Describe(const Block& b) {
        const glm::vec2 at = Handle(b);
        return fmt::format("the {} at ({}, {})", b.number, at.x, at.y);
    }

    // The blocks on the ground and the number the car needs.
    std::string Ground() const {
        BoxLevelController* c = level();
        if (!c) return "the level has gone";
        std::string text = fmt::format("the car needs {}; on the ground:", c->neededNumber);
        for (const Block& b : Blocks()) text += " " + Describe(b) + (b.block->_falling ? " (falling)" : "");
        return text;
    }

    // Carries a block so that its handle ends at `target` and lets go.
    void Carry(const Block& b, glm::vec2 target) {
        const glm::vec2 handle = Handle(b);
        MoveTo(handle);
        Down(handle);
        Hold(2);
        Glide(target, 0.4f);
        Hold(4);
        Up();
    }

    void Deliver(const Block& b) {
        NumberBoard* board = level()->numberBoard.Get();
        ASSERT_NE(board, nullptr);
        float top = -100.0f;
        for (Transform* s : board->SlotTransforms()) top = std::max(top, s->position().y);
        // The handle over the slot of x -1.5 (a block is at most four columns
        // wide here), its bottom row well clear of the highest slot.
        const glm::vec2 handle = Handle(b);
        lastMove_ = "carry " + Describe(b) + " onto the car";
        Carry(b, {-3.0f + (handle.x - b.minX), top + 1.3f});
        ++record_.delivered;
    }

    // Puts `a` on top of `b`'s leftmost column.
    void Join(const Block& a, const Block& b) {
        float columnTop = -100.0f;
        for (glm::vec2 p : b.cells)
            if (std::fabs(p.x - b.minX) < 0.01f) columnTop = std::max(columnTop, p.y);
        const glm::vec2 handle = Handle(a);
        lastMove_ = "put " + Describe(a) + " on " + Describe(b);
        Carry(a, {b.minX + (handle.x - a.minX), columnTop + 1.5f});
        ++record_.joins;
    }

    // A vertical stroke down through column `at`, just right of its centre,
    // takes that column and those left of it away as a new block; a
    // horizontal stroke rightwards through row `at`, just above its centre,
    // takes that row and those under it.
    void DoCut(const Block& b, const Cut& c) {
        ++record_.cuts;
        lastMove_ = fmt::format("cut {} {} {} into {} and {}", Describe(b), c.vertical ? "after column" : "above row",
                                c.at, c.piece, c.rest);
        if (c.vertical) {
            const glm::vec2 start{c.at + 0.3f, b.maxY + 1.6f};
            MoveTo(start);
            Down(start);
            Glide({c.at + 0.3f, b.minY - 0.2f}, 0.12f);
        } else {
            const glm::vec2 start{b.minX - 1.2f, c.at + 0.3f};
            MoveTo(start);
            Down(start);
            Glide({b.maxX + 0.2f, c.at + 0.3f}, 0.12f);
        }
        Up();
    }

    static std::vector<Cut> Cuts(const Block& b) {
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

    // One move towards the missing number; false when none is left.
    bool Move() {
        const int need = level()->neededNumber;
        std::vector<Block> blocks = Blocks();
        for (const Block& b : blocks)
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
        std::sort(blocks.begin(), blocks.end(), [](const Block& x, const Block& y) { return x.number > y.number; });
        for (const Block& b : blocks) {
            if (b.number <= need) continue;
            // A cut that leaves the number, or a piece another block completes.
            std::optional<Cut> chosen, fallback;
            for (const Cut& c : Cuts(b)) {
                bool completes = c.piece == need || c.rest == need;
                for (const Block& o : blocks)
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
        lastMove_ = "none found";
        return false;
    }

    TestEngine& t_;
    glm::vec2 finger_{0.0f};
    Record record_;
    std::string lastMove_;  // what the last Move() did, for a report
};

}  // namespace dm::test
