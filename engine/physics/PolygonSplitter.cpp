/*
 * Cuts an outline into convex counter-clockwise pieces that each fit a vertex limit. Split welds
 * the input, makes it counter-clockwise and then works on rings of indices into that one cleaned
 * point list, so neighbouring pieces name a shared corner by the same number and a common edge is
 * found by comparing integers. An outline that is already convex and small enough goes through
 * whole; others are clipped into triangles, which are then joined again greedily. The turn tests
 * rely on the counter-clockwise order, so the reversal has to come before them. Indices become
 * points again only at the end, where each piece is cleaned and checked once more.
 */
#include "engine/physics/PolygonSplitter.h"

#include <algorithm>
#include <cmath>

namespace dm {

namespace {

float Cross(const glm::vec2& a, const glm::vec2& b) { return a.x * b.y - a.y * b.x; }

// Turn at b of the path a -> b -> c: > 0 left (convex for a CCW ring).
float Turn(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) { return Cross(b - a, c - b); }

// Is p inside or on the CCW triangle abc?
bool InTriangle(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) {
    // The slack is on the cross product, not on a distance. A point on the border counts as
    // inside, so a vertex that just touches a candidate ear blocks it.
    constexpr float eps = 1e-7f;
    return Cross(b - a, p - a) >= -eps && Cross(c - b, p - b) >= -eps && Cross(a - c, p - c) >= -eps;
}

// Welds near points and drops straight-through vertices, in place.
void Clean(std::vector<glm::vec2>& pts, float weld) {
    // Squared once so that the distance tests need no square root.
    const float weld2 = weld * weld;
    std::vector<glm::vec2> out;
    out.reserve(pts.size());
    // Each point is measured against the last one kept, not the last one read. With a weld of
    // 0.005 and points at x = 0, 0.004 and 0.008, the second is dropped and the third stays, being
    // 0.008 from the first.
    for (const glm::vec2& p : pts)
        if (out.empty() || glm::dot(p - out.back(), p - out.back()) > weld2) out.push_back(p);
    while (out.size() > 1 && glm::dot(out.front() - out.back(), out.front() - out.back()) <= weld2) out.pop_back();
    // Collinear vertices add nothing and confuse the ear test.
    bool removed = true;
    // Dropping a vertex gives its neighbours new turns, so the scan repeats until a full pass
    // removes nothing. It stops below three points, and callers must check the size themselves.
    while (removed && out.size() >= 3) {
        removed = false;
        for (std::size_t i = 0; i < out.size() && out.size() >= 3; ++i) {
            const glm::vec2& a = out[(i + out.size() - 1) % out.size()];
            const glm::vec2& b = out[i];
            const glm::vec2& c = out[(i + 1) % out.size()];
            const float la = glm::length(b - a), lc = glm::length(c - b);
            // The cross product equals la * lc times the sine of the turn, so dividing the lengths
            // out makes this a limit on the angle, whatever the size of the outline. A spike that
            // doubles straight back also has a sine of 0 and goes too.
            if (la <= 0.0f || lc <= 0.0f || std::abs(Turn(a, b, c)) <= 1e-6f * la * lc) {
                out.erase(out.begin() + static_cast<std::ptrdiff_t>(i));
                removed = true;
                // The erase has invalidated a, b and c, so the pass must end here.
                break;
            }
        }
    }
    pts = std::move(out);
}

// Looks for a clear right turn in a ring of indices. Straight corners pass, with a tolerance
// scaled by the edge lengths, because merged triangles often have them.
bool ConvexRing(const std::vector<glm::vec2>& pts, const std::vector<int>& ring) {
    const std::size_t n = ring.size();
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2& a = pts[static_cast<std::size_t>(ring[(i + n - 1) % n])];
        const glm::vec2& b = pts[static_cast<std::size_t>(ring[i])];
        const glm::vec2& c = pts[static_cast<std::size_t>(ring[(i + 1) % n])];
        if (Turn(a, b, c) < -1e-6f * glm::length(b - a) * glm::length(c - b)) return false;
    }
    return true;
}

// Do two edges of the ring cross (touching at shared corners does not count)?
bool SelfCrossing(const std::vector<glm::vec2>& pts) {
    const std::size_t n = pts.size();
    auto side = [](const glm::vec2& a, const glm::vec2& b, const glm::vec2& p) { return Cross(b - a, p - a); };
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2& a = pts[i];
        const glm::vec2& b = pts[(i + 1) % n];
        // Starting at i + 2 skips the edge that shares corner b, and earlier pairs were tested
        // from their other side.
        for (std::size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
            const glm::vec2& c = pts[j];
            const glm::vec2& d = pts[(j + 1) % n];
            const float d1 = side(a, b, c), d2 = side(a, b, d), d3 = side(c, d, a), d4 = side(c, d, b);
            // Two edges cross when each has the other's ends strictly on opposite sides. A zero,
            // meaning an end lies on the other line, is not counted.
            if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
        }
    }
    return false;
}

}  // namespace

// Shoelace sum, in double so that large coordinates do not cancel badly. The unit square (0,0),
// (1,0), (1,1), (0,1) gives 0 + 1 + 1 + 0, halved to 1; the reverse order gives -1. An empty
// polygon gives 0.
float PolygonSplitter::SignedArea(const std::vector<glm::vec2>& polygon) {
    double a = 0.0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const glm::vec2& p = polygon[i];
        const glm::vec2& q = polygon[(i + 1) % polygon.size()];
        a += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return static_cast<float>(a * 0.5);
}

// Expects counter-clockwise points: a square listed clockwise turns right at its corners and
// yields false.
bool PolygonSplitter::IsConvex(const std::vector<glm::vec2>& polygon) {
    std::vector<int> ring(polygon.size());
    for (std::size_t i = 0; i < ring.size(); ++i) ring[i] = static_cast<int>(i);
    return ConvexRing(polygon, ring);
}

bool PolygonSplitter::Split(const std::vector<glm::vec2>& outline, std::vector<std::vector<glm::vec2>>& pieces,
                            int maxVertices, float weld) {
    pieces.clear();
    maxVertices = std::max(3, maxVertices);
    std::vector<glm::vec2> pts = outline;
    // A NaN or infinity would defeat the comparisons below, so such an outline fails with no
    // pieces.
    for (const glm::vec2& p : pts)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    Clean(pts, weld);
    // An outline that welds away to nothing is not a failure: the result is true with no pieces.
    if (pts.size() < 3) return true;
    if (SignedArea(pts) < 0.0f) std::reverse(pts.begin(), pts.end());
    const float minArea = weld * weld;

    std::vector<std::vector<int>> polys;
    bool complete = !SelfCrossing(pts);
    std::vector<int> all(pts.size());
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
    if (static_cast<int>(pts.size()) <= maxVertices && ConvexRing(pts, all)) {
        polys.push_back(all);
    } else {
        // Ear clipping: a vertex is an ear when it turns left and no other
        // vertex of the remaining ring lies in its triangle.
        std::vector<int> ring = all;
        // An upper bound on the steps, so the loop ends whatever rounding does to the ear tests.
        std::size_t guard = ring.size() * ring.size() + 8;
        std::size_t i = 0, sinceEar = 0;
        while (ring.size() > 3 && guard-- > 0) {
            const std::size_t n = ring.size();
            const int ia = ring[(i + n - 1) % n], ib = ring[i % n], ic = ring[(i + 1) % n];
            const glm::vec2& a = pts[static_cast<std::size_t>(ia)];
            const glm::vec2& b = pts[static_cast<std::size_t>(ib)];
            const glm::vec2& c = pts[static_cast<std::size_t>(ic)];
            bool ear = Turn(a, b, c) > 0.0f;
            for (std::size_t k = 0; ear && k < n; ++k) {
                const int ik = ring[k];
                // The ear's own corners lie on its border and would always block it.
                if (ik == ia || ik == ib || ik == ic) continue;
                if (InTriangle(pts[static_cast<std::size_t>(ik)], a, b, c)) ear = false;
            }
            if (ear) {
                polys.push_back({ia, ib, ic});
                // The next vertex slides into this slot, so i stays put unless the last slot was
                // removed, when it wraps to 0.
                ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i % n));
                sinceEar = 0;
                if (i >= ring.size()) i = 0;
            } else {
                i = (i + 1) % n;
                // More than n misses in a row means that every remaining vertex was tried on an
                // unchanged ring.
                if (++sinceEar > n) {
                    complete = false;  // no ear left: the outline crosses itself
                    break;
                }
            }
        }
        if (complete && ring.size() == 3) polys.push_back(ring);
        else if (ring.size() > 3) complete = false;

        // Merge neighbours across their shared diagonal while convex and small enough.
        bool merged = true;
        while (merged) {
            merged = false;
            for (std::size_t p = 0; p < polys.size() && !merged; ++p) {
                for (std::size_t q = p + 1; q < polys.size() && !merged; ++q) {
                    const std::vector<int>& P = polys[p];
                    const std::vector<int>& Q = polys[q];
                    // The two ends of the shared edge are in both rings, hence the -2. With a
                    // limit of 8, pieces of 6 and 4 may join (8), but 6 and 5 may not (9).
                    if (static_cast<int>(P.size() + Q.size()) - 2 > maxVertices) continue;
                    for (std::size_t e = 0; e < P.size() && !merged; ++e) {
                        // Both rings run counter-clockwise, so they pass along their common edge
                        // in opposite directions.
                        const int a = P[e], b = P[(e + 1) % P.size()];
                        // Q must hold the edge b -> a.
                        std::size_t f = 0;
                        for (; f < Q.size(); ++f)
                            if (Q[f] == b && Q[(f + 1) % Q.size()] == a) break;
                        if (f == Q.size()) continue;
                        std::vector<int> m;
                        // For P = {0,1,2} and Q = {0,2,3} the shared edge has a = 2 and b = 0. P
                        // is copied from b round to a as 0, 1, 2, then Q adds 3, giving {0,1,2,3}.
                        for (std::size_t k = 0; k < P.size(); ++k) m.push_back(P[(e + 1 + k) % P.size()]);  // b .. a
                        for (std::size_t k = 2; k < Q.size(); ++k) m.push_back(Q[(f + k) % Q.size()]);      // after a .. before b
                        if (!ConvexRing(pts, m)) continue;
                        polys[p] = std::move(m);
                        // As q is greater than p, the merged ring keeps its index. P and Q no
                        // longer refer to valid rings here; the merged flag ends all three loops
                        // and the search starts afresh.
                        polys.erase(polys.begin() + static_cast<std::ptrdiff_t>(q));
                        merged = true;
                    }
                }
            }
        }
    }

    for (const std::vector<int>& ring : polys) {
        std::vector<glm::vec2> piece;
        piece.reserve(ring.size());
        for (int k : ring) piece.push_back(pts[static_cast<std::size_t>(k)]);
        // Merging can leave straight corners, and slivers can collapse under the weld, so the size
        // and area are checked after this.
        Clean(piece, weld);
        if (piece.size() < 3 || static_cast<int>(piece.size()) > maxVertices || SignedArea(piece) < minArea) continue;
        pieces.push_back(std::move(piece));
    }
    return complete;
}

}  // namespace dm
