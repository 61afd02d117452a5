#!/usr/bin/env python3
"""Every scene of the game at every screen shape a child holds, in one folder.

    python3 tools/contactsheet.py [--out DIR] [--binary PATH] [--seconds S]
                                  [--scenes a,b] [--sizes 1024x768,...] [--jobs N]

Runs the built game headless once for each scene of content/scenes.json and
each size, with a fresh player's data folder, and writes the frame at S
seconds (3 by default, after the scene has settled) as DIR/<scene>_<WxH>.png.
Beside them, DIR/<scene>.html lays one scene's sizes side by side at the same
height and DIR/index.html lists every scene as a row of them: open it in a
browser to look at all of them at once before calling a screen done.
Nothing but the standard library.
"""
import argparse
import concurrent.futures
import html
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# A 4:3 and a 4:3-ish tablet, 16:9 phones and monitors, 19.5:9 and 20:9
# phones, and a large 4:3 tablet.
SIZES = ["1024x768", "1280x960", "1280x720", "1920x1080", "2340x1080", "2400x1080", "2732x2048"]


def scenes_of(content):
    with open(os.path.join(content, "scenes.json"), encoding="utf-8") as f:
        return json.load(f)["scenes"]


def shoot(binary, content, scene, size, seconds, out):
    path = os.path.join(out, f"{scene}_{size}.png")
    if os.path.exists(path):
        os.remove(path)  # never show last run's picture for a run that failed
    with tempfile.TemporaryDirectory(prefix="dinomath-sheet-") as data:
        try:
            run = subprocess.run(
                [binary, "--headless", "--content-dir", content, "--scene", scene, "--size", size,
                 "--seconds", f"{seconds + 0.1:g}", "--screenshot", f"{seconds:g}:{path}", "--data-dir", data],
                capture_output=True, text=True, check=False)
        except OSError as e:  # the binary is being rebuilt, say
            return scene, size, False, [str(e)]
    ok = run.returncode == 0 and os.path.exists(path)
    return scene, size, ok, [] if ok else (run.stderr or run.stdout).strip().splitlines()[-1:]


def row(scene, sizes, height):
    cells = []
    for size in sizes:
        name = f"{scene}_{size}.png"
        cells.append(f'<figure><a href="{name}"><img src="{name}" height="{height}" alt="{scene} {size}"></a>'
                     f"<figcaption>{size}</figcaption></figure>")
    return "".join(cells)


PAGE = """<!doctype html><meta charset="utf-8"><title>{title}</title>
<style>body{{font:14px sans-serif;background:#333;color:#eee}} figure{{display:inline-block;margin:4px}}
figcaption{{text-align:center}} h2{{margin:12px 4px 0}} a{{color:#9cf}}</style>
<h1>{title}</h1>{body}
"""


def write_pages(out, scenes, sizes):
    for scene in scenes:
        with open(os.path.join(out, f"{scene}.html"), "w", encoding="utf-8") as f:
            f.write(PAGE.format(title=html.escape(scene), body=row(scene, sizes, 360)))
    body = "".join(f'<h2><a href="{s}.html">{html.escape(s)}</a></h2>{row(s, sizes, 160)}' for s in scenes)
    with open(os.path.join(out, "index.html"), "w", encoding="utf-8") as f:
        f.write(PAGE.format(title="every scene at every size", body=body))


def main(argv=None):
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--out", default=os.path.join(ROOT, "build", "contactsheet"))
    p.add_argument("--binary", default=os.path.join(ROOT, "build", "dev", "dinomath"))
    p.add_argument("--content", default=os.path.join(ROOT, "content"))
    p.add_argument("--seconds", type=float, default=3.0)
    p.add_argument("--scenes", help="comma-separated scenes (default: all of scenes.json)")
    p.add_argument("--sizes", help="comma-separated WxH sizes (default: " + ",".join(SIZES) + ")")
    p.add_argument("--jobs", type=int, default=max(1, (os.cpu_count() or 2) // 2))
    a = p.parse_args(argv)
    if not os.access(a.binary, os.X_OK):
        print(f"no game binary at {a.binary}: build it first (cmake --build --preset dev)", file=sys.stderr)
        return 2
    scenes = a.scenes.split(",") if a.scenes else scenes_of(a.content)
    sizes = a.sizes.split(",") if a.sizes else SIZES
    os.makedirs(a.out, exist_ok=True)
    failed = 0
    with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
        runs = [pool.submit(shoot, a.binary, a.content, s, z, a.seconds, a.out) for s in scenes for z in sizes]
        for r in concurrent.futures.as_completed(runs):
            scene, size, ok, why = r.result()
            if not ok:
                failed += 1
                print(f"{scene} at {size}: no picture: {' '.join(why)}", file=sys.stderr)
    write_pages(a.out, scenes, sizes)
    print(f"{len(scenes) * len(sizes) - failed} pictures in {a.out}; open {os.path.join(a.out, 'index.html')}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
