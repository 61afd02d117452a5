"""The layout of an island of the island map, in the island's own space
(world units, y up, the island's centre at the origin): where each level's
node stands, where the two decorations go, and the dotted road between the
nodes. The scene script (islandmap.py) places the nodes from it and the art
script (tools/artgen/islandmapart.py) draws the road into the islands' art,
so the two always agree.
"""
import math

ISLAND_SIZE = (21.6, 12.0)
BATTLES = (5, 10, 15)

# A road that winds up the island in three rows, the battles at the turns.
NODES = {
    1: (-6.4, -3.5), 2: (-3.6, -3.1), 3: (-0.8, -3.5), 4: (2.0, -3.1), 5: (5.3, -2.8),
    6: (3.4, -0.2), 7: (0.6, 0.2), 8: (-2.2, -0.2), 9: (-5.0, 0.2), 10: (-6.4, 2.7),
    11: (-3.7, 3.3), 12: (-0.9, 3.0), 13: (1.9, 3.4), 14: (4.5, 3.0), 15: (6.8, 3.2),
}
# Two decorations per island, at its ends, clear of the road.
DECO_SPOTS = ((-8.3, -0.9), (8.3, -0.5))


def node_reach(level):
    """How far from its centre a node covers the road."""
    return 1.25 if level in BATTLES else 1.0


def road_dots(spacing=0.5):
    """The dots of the road between consecutive nodes, outside the nodes."""
    dots = []
    for level in range(1, 15):
        (ax, ay), (bx, by) = NODES[level], NODES[level + 1]
        length = math.hypot(bx - ax, by - ay)
        start, end = node_reach(level) + 0.15, length - node_reach(level + 1) - 0.15
        if end <= start:
            continue
        n = max(1, int((end - start) / spacing) + 1)
        for i in range(n):
            d = start + (end - start) * ((i + 0.5) / n)
            dots.append((ax + (bx - ax) * d / length, ay + (by - ay) * d / length))
    return dots
