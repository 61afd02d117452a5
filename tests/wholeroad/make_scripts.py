"""Writes the input scripts of the whole road (tests/wholeroad/*.jsonl).

Every press lands where the scene draws the thing pressed: the positions come
from the scene files (scenepos.py: the object's transform through its
parents, projected through the scene's camera) and, for what the game builds
while it plays, from the level files and from where a scene's own file says a
moving thing comes to rest (noted at each use). Times are seconds of the run;
each step waits well past the moment its screen opens for input, found by
screenshots of the runs.

    python3 tests/wholeroad/make_scripts.py            # rewrite the scripts
    python3 tests/wholeroad/make_scripts.py --out DIR  # write them elsewhere
"""
import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import scenepos as sp  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = sp.ROOT


class Script:
    def __init__(self, size, title):
        self.size = size
        self.lines = [f"# {title}, at {size[0]}x{size[1]}.",
                      "# Written by tests/wholeroad/make_scripts.py; do not edit by hand."]

    def note(self, text):
        self.lines.append("# " + text)

    def _put(self, event):
        self.lines.append(json.dumps(event, separators=(",", ":")))

    def tap(self, t, pos):
        self._put({"t": round(t, 3), "tap": pos})

    def drag(self, t, a, b, duration=1.0, hold=0.4, steps=20):
        """A child's slow drag: down, a straight glide, a moment's hold over
        the goal, then up."""
        self._put({"t": round(t, 3), "down": a})
        for i in range(1, steps + 1):
            f = i / steps
            self._put({"t": round(t + duration * f, 3),
                       "move": [round(a[0] + (b[0] - a[0]) * f), round(a[1] + (b[1] - a[1]) * f)]})
        self._put({"t": round(t + duration + hold, 3), "up": b})
        return t + duration + hold

    def stroke(self, t, a, b, duration=0.5):
        """A quick finger line (the engine's own drag: a move every frame)."""
        self._put({"t": round(t, 3), "drag": [a, b], "duration": duration})

    def text(self):
        return "\n".join(self.lines) + "\n"

    # Screen pixel of a scene object (plus a world offset).
    def at(self, scene, key, dx=0.0, dy=0.0, cam=None):
        return sp.screen(scene, key, self.size, dx, dy, cam)


def front_screens(s, t0=0.0):
    """Splash (keys and taps do nothing), the logo (a tap once it shows
    leads on), the title's start button. Returns when the start was tapped."""
    s.note("The splash hands over to the logo at 4.1 s; a tap on the logo goes on to the title.")
    s.tap(t0 + 5.0, [s.size[0] // 2, s.size[1] * 2 // 3])
    s.note("The title's start button (title: StartButton).")
    s.tap(t0 + 8.0, s.at("title", "start"))
    return t0 + 8.0


def tutorial(s):
    t = front_screens(s)
    s.note("Pile lesson: the 1 (teach: BlockOne, its box's body 0.5 up) onto the 2, one box above it.")
    s.drag(t + 5.5, s.at("teach", "teach_pile_one", dy=0.5), s.at("teach", "teach_pile_two", dx=-0.75, dy=2.0))
    s.note("Cut lesson: a line down through the 3 between its first and second box.")
    s.stroke(t + 12.0, s.at("teach", "teach_cut_three", dx=-0.75, dy=1.5),
             s.at("teach", "teach_cut_three", dx=-0.75, dy=-2.0))
    s.note("Car lesson: the 1 up over the middle of the skateboard, which rides in from x = -25 to the")
    s.note("screen's middle (the deck's slots at y 3.5; the block is let go a row above them).")
    s.drag(t + 17.5, s.at("teach", "teach_car_one", dy=0.5), s.at("teach", "teach_slot3", dx=25.0, dy=2.0))
    s.note("Battle lesson: the right card, 2 (Card_1). Its panel hangs from the battle's anchor, which")
    s.note("the lesson puts at y 9.8 (from 40), and slides up from y -23.1 to -16.1 (its tween).")
    s.tap(t + 27.5, s.at("teach", "teach_card1", dy=(9.8 - 40.0) + (-16.1 + 23.1)))
    s.note("The gift box lands between the cars (GiftBox, 1 unit above its feet); a press opens it.")
    s.tap(t + 33.0, s.at("teach", "teach_giftbox", dy=1.0))
    return t + 44.0


def level_questions(theme, level):
    """The questions of a box level file: (right number, car boxes, piles),
    a pile being the world centres of its boxes' feet."""
    path = os.path.join(ROOT, "content", "Resources", "Jsons", f"BoxLevelJson_{theme}_{level}.json")
    with open(path, encoding="utf-8") as f:
        data = json.load(f)

    def xy(text):
        a, b = text.strip("()").split(",")
        return float(a), float(b)

    out = []
    for q in range(1, 6):
        question = data[f"Question_{q}"]
        piles = []
        for pile in question["BoxesDatas"]:
            px, py = xy(pile["BoxesPilePosition"])
            piles.append([(px + ox, py + oy) for ox, oy in map(xy, pile["BoxesPosition"])])
        out.append((int(question["RightNumber"]), len(question["CarBoxesData"]["CarBoxesPosition"]), piles))
    return out


# The box level's car stands in the screen's middle (its file: NumberBoard at
# x -25 rides in to x 0) with its slots at y 3.5, 1.5 apart from x -4.5; car
# boxes fill the slots from x -3 (the level files' car box pile).
CAR_SLOT_Y = 3.5
CAR_FIRST_FREE = -3.0
CELL = 1.5
BODY = 0.5  # a box's body stands half a unit above its feet


def box_level(s, t, theme, level):
    """Plays the five questions of a level: piles joined one onto another
    (each on top of the next pile's first box) and the block dragged over the
    car's first free slots, let go a row above them. Returns the time of the
    last release."""
    scene = f"boxlevel_{theme}"

    def px(wx, wy):
        return sp.to_screen(scene, wx, wy, s.size)

    for q, (right, car, piles) in enumerate(level_questions(theme, level), 1):
        s.note(f"Question {q}: {right}, {car} box(es) on the car, piles {[len(p) for p in piles]}.")
        while len(piles) > 1:
            a, b = piles[0], piles[1]
            ax, ay = min(a)
            bx, by = min(b)
            t = s.drag(t, px(ax, ay + BODY), px(bx, by + CELL + BODY)) + 2.0
            # the joined block keeps the lower pile's place, the other on top
            piles = [b + [(bx + (x - ax), by + CELL + (y - ay)) for x, y in a]] + piles[2:]
        lx, ly = min(piles[0])
        goal = CAR_FIRST_FREE + CELL * car
        t = s.drag(t, px(lx, ly + BODY), px(goal, CAR_SLOT_Y + CELL + BODY))
        t += 7.0
    return t - 7.0


def island_levels(s, last):
    """From the title (the tutorial done: the start leads to the hub) to the
    island map and through box levels 1 to last of island 1, each followed
    by its machine assembly and the map again."""
    t = front_screens(s)
    s.note("The hub's island door (selectgame: Door_level).")
    s.tap(t + 4.5, s.at("selectgame", "Door_level"))
    t += 8.0
    for level in range(1, last + 1):
        s.note(f"Island 1's node {level} on the map (selectlevel: Island_1/Content/Level_{level}); the map")
        s.note("opens on island 1, and the dinosaur has walked to the node that opened.")
        s.tap(t, s.at("selectlevel", f"t1l{level}"))
        t = box_level(s, t + 6.0, 1, level)
        s.note("The machine assembly's next button (machineassemble_1: Next), once the shapes have hopped.")
        s.tap(t + 14.0, s.at("machineassemble_1", "next"))
        t += 24.0
    return t


# The answers of island 1's battle (level 5): with the game's default seed and
# this script's timing the board asks the same picture questions every run.
# Read from screenshots of the run: 3 apples, 1 star, 2 fish, 2 apples,
# 5 stars, 1 ball, 3 fish, 4 balls; the card that shows the count.
BATTLE_1_5 = [(25.5, 2), (29.5, 2), (33.5, 2), (39.5, 1), (43.5, 2), (47.5, 0), (52.8, 1), (57.0, 1)]


def island_battle(s):
    t = front_screens(s)
    s.note("The hub's island door (selectgame: Door_level).")
    s.tap(t + 4.5, s.at("selectgame", "Door_level"))
    s.note("The battle node 5 (selectlevel: Island_1/Content/Level_5), open since level 4.")
    s.tap(t + 8.0, s.at("selectlevel", "t1l5"))
    s.note("The cards (pkscene_1: Board/QuizPanel/Card_n) seen by the board camera (x 0, y -100,")
    s.note("half-height 7.2), the panel slid up from y -112.5 to -105.6 (its tween).")
    for when, card in BATTLE_1_5:
        s.tap(when, s.at("pkscene_1", f"card{card}", dy=-105.6 + 112.5, cam=(0.0, -100.0, 7.2)))


# The car battles. The default seed (1) with this road's timing draws the
# same arena, opponents and questions every run: after the vehicle choice
# the arena "pkscenefreedom_4". Its answers, read from screenshots of the
# run: round 1 5+3, 4+1, 8+1, 1+4; round 2 7-4, 3+3, 7+0, 3+1; round 3 6+1,
# 3+0, 1+4, 7-0; the card that shows the result. Four right answers win a
# round (1, 1, then a strong 2, then 1 of the computer car's five lives);
# each tap comes once the board shows its next question (2 s after a normal
# hit, 4 s after a strong one, and the next round's cars once they stand).
ARENA = "pkscenefreedom_4"
ARENA_ANSWERS = [(27.0, 2), (31.0, 2), (35.0, 2), (41.5, 2),
                 (50.0, 0), (54.0, 0), (58.0, 2), (64.0, 2),
                 (72.5, 2), (76.5, 1), (80.5, 0), (86.5, 0)]
# The car the child picks on the vehicle choice (its slot 4), in place of
# the saved tutorial car.
ARENA_CAR = 4


def arena_card(s, card):
    """An arena card where the board camera sees it, its panel at rest at
    the end of its slide (the panel's position tween)."""
    panel = sp.world(ARENA, "quiz")
    rest = sp.tween_to(ARENA, "quiz")
    return s.at(ARENA, f"card{card}", dy=rest[1] - panel[1], cam=sp.camera_of(ARENA, "Board Camera"))


def right_edge(scene, size):
    """World x of the screen's right edge through the scene's main camera."""
    cx, _, half = sp.camera(scene)
    return cx + half * size[0] / size[1]


# The hub puts its report door at the screen's right edge, 1.5 units in, at
# the height its scene file gives it (where the screenshots draw it).
REPORT_DOOR_INSET = 1.5


def arena_and_garage(s):
    t = front_screens(s)
    s.note("The hub's car battle door (selectgame: Door_machine).")
    s.tap(t + 4.5, s.at("selectgame", "doormachine"))
    s.note(f"The vehicle choice opens on the saved car; the child picks car {ARENA_CAR} (selectmachine:")
    s.note(f"Slots/Slot_{ARENA_CAR}), then the choose button (ChooseButton).")
    s.tap(t + 9.0, s.at("selectmachine", f"slot{ARENA_CAR}"))
    s.tap(t + 11.0, s.at("selectmachine", "choose"))
    s.note(f"The arena's cards ({ARENA}: Board/QuizPanel/Card_n) seen by its board camera, the")
    s.note("panel slid to the end of its tween; three rounds, four right answers each.")
    for when, card in ARENA_ANSWERS:
        s.tap(when, arena_card(s, card))
    s.note("The match ends, the stars show and the arena goes back to the vehicle choice by")
    s.note("itself; its home button (UI Root/HomeCorner/HomeButton, anchored top left) twice.")
    home = sp.ui("selectmachine", "homebutton", s.size)
    s.tap(104.0, home)
    s.tap(105.5, home)
    s.note("The hub's garage door (selectgame: Door_carport); the garage unveils the fifteen")
    s.note("cars earned so far one after another, then its return button (carport: Return).")
    s.tap(110.0, s.at("selectgame", "doorcarport"))
    s.tap(123.0, s.at("carport", "return"))


def report(s):
    t = front_screens(s)
    s.note("The hub's report door (selectgame: Door_report), which the hub puts at the right edge.")
    door_y = sp.world("selectgame", "doorreport")[1]
    s.tap(t + 4.5, sp.to_screen("selectgame", right_edge("selectgame", s.size) - REPORT_DOOR_INSET, door_y, s.size))
    s.note("Island 1's bar (report: Pillar_1/Press, its collider 0.15 below) opens its detail panel.")
    s.tap(t + 11.0, s.at("report", "p1press", dy=-0.15))
    s.note("The report's return button (report: Return) back to the hub.")
    s.tap(t + 16.0, s.at("report", "return"))


def build(size, tag, full=True):
    out = {}
    s = Script(size, "First session: the front screens and the whole tutorial, to the hub")
    tutorial(s)
    out[f"1_tutorial{tag}"] = s
    s = Script(size, "Second session: the island map and box levels 1 to 4 of island 1" if full
               else "Second session: the hub and the island map")
    if full:
        island_levels(s, 4)
    else:
        t = front_screens(s)
        s.note("The hub's island door (selectgame: Door_level).")
        s.tap(t + 4.5, s.at("selectgame", "Door_level"))
    out[f"2_islands{tag}"] = s
    if full:
        s = Script(size, "Third session: island 1's battle, won, and the map with level 6 open")
        island_battle(s)
        out[f"3_battle{tag}"] = s
        s = Script(size, "Fourth session: the vehicle choice, a whole arena match and the garage")
        arena_and_garage(s)
        out[f"4_arena{tag}"] = s
        s = Script(size, "Fifth session: the learning report with the figures the sessions made")
        report(s)
        out[f"5_report{tag}"] = s
    return out


SIZES = {"": (1280, 720), "_1024x768": (1024, 768), "_2340x1080": (2340, 1080)}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", default=HERE)
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for tag, size in SIZES.items():
        for name, s in build(size, tag, full=not tag).items():
            with open(os.path.join(args.out, name + ".jsonl"), "w", encoding="utf-8") as f:
                f.write(s.text())


if __name__ == "__main__":
    main()
