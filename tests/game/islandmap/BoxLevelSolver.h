/*
 * Each turn of the loop waits until the level takes input and its blocks are at rest, reads the
 * blocks afresh from the scene, picks one move and performs it as mouse events. Nothing is
 * remembered between turns except the finger's last point, so a move that turns out differently
 * than planned is simply judged anew from the blocks it left. Every queued mouse event is followed
 * by one engine frame, so the game meets press, path and release in separate frames.
 */
#pragma once
// Plays the running box level to its end through the input layer only, so
// that tests of the island map can go round the whole road of a level: a
// small solver looks at the blocks on the ground (never at the level file)
// and carries the missing number onto the car, joins two blocks that make
// it, or cuts a block along a grid line, with the mouse as the finger. The
// same moves as the box level's own play test.
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/boxlevel/BoxCell.h"
#include "game/boxlevel/BoxLevelController.h"
#include "game/boxlevel/NumberBlock.h"
#include "game/boxlevel/NumberBoard.h"
#include "tests/support/TestEngine.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace dm::test {

class BoxLevelSolver {
public:
    explicit BoxLevelSolver(TestEngine& t) : t_(t) {}

    // Plays until the level asks for the next scene or `done` says so;
    // false when it stalls (no move left, the input never opens, 60 moves).
    bool Play(const std::function<bool()>& done) {
        for (int moves = 0; moves < 60; ++moves) {
            // A false wait can mean finished, level gone or timed out; asking `done` once more
            // tells success from a stall.
            if (!WaitForInput(done)) return done();
            if (!Move()) return false;
        }
        return done();
    }

private:
    // The bounds run through the cell centres, not the outer edges, and `number` is the sum of the
    // cells' values.
    struct Block {
        NumberBlock* block = nullptr;
        std::vector<glm::vec2> cells;
        int number = 0;
        float minX = 0, maxX = 0, minY = 0, maxY = 0;
    };
    // `at` is the centre of the last column or row on the left or lower side; `piece` is that
    // side's count and `rest` the other's.
    struct Cut {
        bool vertical;
        float at;
        int piece, rest;
    };

    // Looked up afresh on each call, since it can be null once the level goes. Move and its
    // helpers use it unchecked, relying on WaitForInput having just returned true with no frame
    // run since.
    static BoxLevelController* level() { return BoxLevelController::instance; }

    static glm::vec2 Screen(glm::vec2 world) {
        const glm::vec3 s = Camera::main()->WorldToScreenPoint({world.x, world.y, 0.0f});
        return {s.x, s.y};
    }
    void MoveTo(glm::vec2 w) {
        Input::QueueMouseMove(Screen(w));
        t_.Frame();
        finger_ = w;
    }
    void Down(glm::vec2 w) {
        Input::QueueMouseButton(0, true, Screen(w));
        t_.Frame();
        finger_ = w;
    }
    void Up() {
        Input::QueueMouseButton(0, false, Screen(finger_));
        t_.Frame();
    }
    // Splits the way into equal moves no longer than `step`: 1.0 units at 0.4 makes 3 moves. The
    // start is copied first because MoveTo changes finger_, and at least one move is made even
    // over no distance.
    void Glide(glm::vec2 to, float step) {
        const glm::vec2 from = finger_;
        const int n = std::max(1, static_cast<int>(std::ceil(glm::length(to - from) / step)));
        for (int i = 1; i <= n; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / n));
    }
    void Hold(int frames) {
        for (int i = 0; i < frames; ++i) MoveTo(finger_);
    }

    bool WaitForInput(const std::function<bool()>& done) {
        // At most 1200 frames, 20 s at 60 frames a second.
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

    // The lowest cell, the leftmost one on a tie. A real cell is taken because a corner of the
    // bounds may be empty in an uneven block.
    static glm::vec2 Handle(const Block& b) {
        glm::vec2 best = b.cells[0];
        for (glm::vec2 p : b.cells)
            if (p.y < best.y - 0.01f || (std::fabs(p.y - best.y) < 0.01f && p.x < best.x)) best = p;
        return best;
    }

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
        float top = -100.0f;
        for (Transform* s : level()->numberBoard->SlotTransforms()) top = std::max(top, s->position().y);
        const glm::vec2 handle = Handle(b);
        // Keeps the handle's offset from the block's left column, so that column is aimed at x =
        // -3: with minX 1 and the handle at 2, the finger goes to -2.
        Carry(b, {-3.0f + (handle.x - b.minX), top + 1.3f});
    }
    void Join(const Block& a, const Block& b) {
        // Only the left column of `b` counts, as the left column of `a` is aimed above it; a
        // taller column further right is not looked at.
        float columnTop = -100.0f;
        for (glm::vec2 p : b.cells)
            if (std::fabs(p.x - b.minX) < 0.01f) columnTop = std::max(columnTop, p.y);
        const glm::vec2 handle = Handle(a);
        Carry(a, {b.minX + (handle.x - a.minX), columnTop + 1.5f});
    }
    void DoCut(const Block& b, const Cut& c) {
        if (c.vertical) {
            // The stroke begins outside the block's bounds and runs past its far side, 0.3 beyond
            // the centre of the column at `at`.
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
    // Counts one per cell, so the figures hold where each cell is worth 1. Needs at least one
    // cell, which Blocks ensures.
    static std::vector<Cut> Cuts(const Block& b) {
        std::vector<Cut> out;
        std::map<long, int> columns, rows;
        for (glm::vec2 p : b.cells) {
            // Rounding to hundredths puts cells with tiny position differences under one key.
            columns[std::lround(p.x * 100.0f)]++;
            rows[std::lround(p.y * 100.0f)]++;
        }
        int left = 0;
        // Stops before the last column, which has nothing beyond it to cut off.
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

    bool Move() {
        const int need = level()->neededNumber;
        std::vector<Block> blocks = Blocks();
        // Cheapest move first: a block that fits, then a pair that adds up, the smaller carried
        // onto the larger.
        for (const Block& b : blocks)
            if (b.number == need) return Deliver(b), true;
        for (std::size_t i = 0; i < blocks.size(); ++i)
            for (std::size_t j = 0; j < blocks.size(); ++j)
                if (i != j && blocks[i].number + blocks[j].number == need && blocks[i].number <= blocks[j].number)
                    return Join(blocks[i], blocks[j]), true;
        // Largest first, for the cuts and for the last-resort join below.
        std::sort(blocks.begin(), blocks.end(), [](const Block& x, const Block& y) { return x.number > y.number; });
        for (const Block& b : blocks) {
            if (b.number <= need) continue;
            std::optional<Cut> chosen, fallback;
            for (const Cut& c : Cuts(b)) {
                bool completes = c.piece == need || c.rest == need;
                for (const Block& o : blocks)
                    if (o.block != b.block && (c.piece + o.number == need || c.rest + o.number == need))
                        completes = true;
                if (completes && !chosen) chosen = c;
                // With no completing cut, the most even one wins: a 2 by 5 block splits 5/5 rather
                // than 2/8 or 4/6.
                if (!fallback || std::max(c.piece, c.rest) < std::max(fallback->piece, fallback->rest)) fallback = c;
            }
            if (!chosen) chosen = fallback;
            if (chosen) return DoCut(b, *chosen), true;
        }
        // No block could be cut, so the second largest goes onto the largest to build a bigger
        // number.
        if (blocks.size() >= 2) return Join(blocks[1], blocks[0]), true;
        return false;
    }

    TestEngine& t_;
    glm::vec2 finger_{0.0f};
};

}  // namespace dm::test
