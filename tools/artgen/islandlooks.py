"""What the six islands look like wherever a screen draws them: the box
levels' grounds (the battlefields' soil is their colour, darker), the island
map's islands and the stones of their open levels (the learning report
draws its island icons and pillars in the same colours). Islands are
numbered 1 to 6: meadow, desert, snow, forest, volcano, candy.
"""

GROUNDS = {
    # body top, body bottom, top edge, top highlight, speck colours
    1: (0x62C04E, 0x3E9A38, 0x9BE277, 0xC6F29E, (0x4FA83F, 0x86D46A, 0xFFF07A)),
    2: (0xEBC677, 0xD4A653, 0xF7E0A4, 0xFFF3CF, (0xC99A4E, 0xF4D9A0, 0xB78A46)),
    3: (0xCFE6F6, 0xA9CDEB, 0xF4FAFF, 0xFFFFFF, (0xB7D6EF, 0xFFFFFF, 0x9CC3E6)),
    4: (0x3A8A42, 0x25652F, 0x5DAE55, 0x86CC72, (0x2E7336, 0x4C9C4B, 0x7A5A30)),
    5: (0x7A3528, 0x56221A, 0xA8503E, 0xC97258, (0x5E271D, 0xFF8A3D, 0xFFC247)),
    6: (0xF6A3CA, 0xE27FB1, 0xFFD3E8, 0xFFF0F7, (0x7FD6F5, 0xFFE066, 0x9EE59A)),
}

# Per theme: top light, top dark, cliff, shore, foam, speck colours.
ISLANDS = {
    1: (0x86D65F, 0x5DB447, 0x8B5E34, 0xF3DDA0, (0x4FA83F, 0xFFF07A, 0xFF85BC)),   # meadow
    2: (0xF6DA98, 0xE9BE6C, 0xB9804A, 0xFCEBC4, (0xD9A75E, 0xC98E48, 0xFFF1CF)),   # desert
    3: (0xF8FCFF, 0xDDEBF8, 0x86ACD2, 0xC4E6F8, (0xFFFFFF, 0xBFD8EE, 0xA7C9EA)),   # snow
    4: (0x4DA656, 0x317F3C, 0x6B4A2A, 0xE9D39A, (0x2B6E33, 0x7BC46A, 0x8A6A3A)),   # forest
    5: (0x93513B, 0x6E3426, 0x3E1E17, 0x6A463C, (0xFF8A3D, 0xFFC247, 0x4E2419)),   # volcano
    6: (0xFFCBE2, 0xF7A6CB, 0xC9875A, 0xFFF0C8, (0x7FD6F5, 0xFFE066, 0x9EE59A)),   # candy
}
# The stone of an open box-level node, per theme.
NODE_COLOURS = {1: (0xFFDA4F, 0xE0A91C), 2: (0xFFA64D, 0xD9731C), 3: (0x6ACFFF, 0x2E93D6),
                4: (0xBDE866, 0x7FB52C), 5: (0xFF7A52, 0xD2421F), 6: (0xD19BFF, 0x9A5CE0)}

# The wobble of each island's outline (artkit.blob).
BUMPS = {
    1: ((0.035, 3, 0.4), (0.02, 5, 1.1), (0.012, 9, 2.0)),
    2: ((0.03, 2, 1.3), (0.025, 4, 0.2), (0.01, 11, 0.7)),
    3: ((0.04, 3, 2.2), (0.015, 6, 0.5), (0.012, 10, 1.7)),
    4: ((0.03, 4, 0.9), (0.025, 3, 2.6), (0.01, 8, 0.3)),
    5: ((0.045, 2, 0.1), (0.02, 5, 2.4), (0.015, 7, 1.0)),
    6: ((0.03, 5, 1.8), (0.02, 3, 0.6), (0.01, 12, 1.2)),
}
