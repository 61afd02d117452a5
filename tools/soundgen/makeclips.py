#!/usr/bin/env python3
"""Makes every sound clip of the game from tools/soundgen/clips.toml.

    python3 -m tools.soundgen.makeclips              # every clip
    python3 -m tools.soundgen.makeclips star box_*   # some clips (shell patterns)
    python3 -m tools.soundgen.makeclips --check      # do the committed clips match?
    python3 -m tools.soundgen.makeclips --report     # levels and look-alikes

Writes content/Resources/Audios/<name>.ogg (Ogg Vorbis, mono, 44100 Hz).
Effects and voices are synthesised here (dsp.py); reverb comes from sox,
music and the splash jingle from fluidsynth with a General MIDI sound font,
the title's spoken line from espeak-ng, the encoding from oggenc. Install
them with tools/soundgen/install-sound-tools.sh. The same description gives
the same bytes on every run: noise is seeded, sox runs repeatable, nothing
is dithered and each Ogg stream has a fixed serial number.
"""

import argparse
import concurrent.futures
import fnmatch
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile
import tomllib
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

from tools.soundgen import dsp, score
from tools.soundgen.wavfile import read_wav, write_wav

DESCRIPTION = os.path.join(HERE, "clips.toml")
OUT_DIR = os.path.join(ROOT, "content", "Resources", "Audios")
SOUND_LIST = os.path.join(ROOT, "content", "sounds.json")
SOUND_FONT = "/usr/share/sounds/sf2/TimGM6mb.sf2"
TOOLS = ("sox", "fluidsynth", "espeak-ng", "oggenc", "oggdec")
RATE = dsp.RATE


def run(cmd):
    done = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if done.returncode != 0:
        raise RuntimeError("%s failed: %s" % (cmd[0], done.stderr.strip() or done.stdout.strip()))
    return done.stdout


def sox(samples, effects, tmp, name, rate=RATE):
    """Runs samples (at `rate`) through sox effects (repeatable, undithered, float)."""
    src, dst = os.path.join(tmp, name + ".in.wav"), os.path.join(tmp, name + ".out.wav")
    write_wav(src, samples, rate)
    run(["sox", "-R", "-D", "-V1", src, "-e", "floating-point", "-b", "32", dst] + [str(e) for e in effects])
    out, out_rate = read_wav(dst)
    if out_rate != RATE:
        raise RuntimeError("sox wrote %d Hz, not %d" % (out_rate, RATE))
    return out


# --------------------------------------------------------------------------
# Layers: each makes samples from its part of the description


def layer_envelope(spec, n):
    if "env" in spec:
        env = dsp.breakpoints(spec["env"], n, spec.get("env_shape", "lin"))
        # never end on a step
        r = min(n, dsp.count(0.004))
        for i in range(n - r, n):
            env[i] *= (n - i) / max(1, r)
        return env
    return dsp.envelope(n, attack=spec.get("attack", 0.004), decay=spec.get("decay"), hold=spec.get("hold", 0.0),
                        release=spec.get("release", 0.02), sustain=spec.get("sustain", 1.0))


def apply_filters(x, filters):
    """[kind, cutoff, q, gain dB] filters in turn; a cutoff is a number,
    [start, end] swept over the sound, or [[seconds, Hz], ...] breakpoints."""
    for f in filters or []:
        kind, cutoff = f[0], f[1]
        q = f[2] if len(f) > 2 else 0.707
        gain = f[3] if len(f) > 3 else 0.0
        if isinstance(cutoff, list) and cutoff and isinstance(cutoff[0], list):
            cutoff = dsp.breakpoints(cutoff, len(x), "exp")
        x = dsp.biquad(x, kind, cutoff, q, gain)
    return x


def tremolo(x, spec):
    if not spec:
        return x
    rate, depth = spec[0], spec[1]
    return [v * (1.0 - depth * (0.5 + 0.5 * math.cos(dsp.TAU * rate * i / RATE))) for i, v in enumerate(x)]


def make_tone(spec, ctx):
    n = dsp.count(spec["dur"])
    freq, vib, trem = spec["freq"], spec.get("vibrato"), spec.get("tremolo")
    periodic = ctx.loop_seconds and spec.get("loop", "periodic") == "periodic"
    if periodic:
        # a steady tone of a loop: whole cycles over the loop, no fades
        n = dsp.count(ctx.loop_seconds)
        whole = lambda f: max(1, round(f * ctx.loop_seconds)) / ctx.loop_seconds  # noqa: E731
        freq = whole(dsp.note_hz(freq))
        vib = [whole(vib[0]), vib[1]] if vib else None
        trem = [whole(trem[0]), trem[1]] if trem else None
    freqs = dsp.frequency_path(freq, n, spec.get("sweep", "exp"), vib)
    x = dsp.oscillator(spec.get("wave", "sine"), freqs, spec.get("phase", 0.0), spec.get("width", 0.5))
    for h in spec.get("harmonics", []):  # [ratio, level]: more oscillators on the same path
        extra = dsp.oscillator(spec.get("wave", "sine"), [f * h[0] for f in freqs])
        x = [a + b * h[1] for a, b in zip(x, extra)]
    x = apply_filters(x, spec.get("filter"))
    x = tremolo(x, trem)
    if periodic:
        return x
    return dsp.multiply(x, layer_envelope(spec, n))


def make_noise(spec, ctx):
    n = dsp.count(spec["dur"])
    x = dsp.white(n, ctx.seed(spec))
    x = apply_filters(x, spec.get("filter"))
    x = tremolo(x, spec.get("tremolo"))
    return dsp.multiply(x, layer_envelope(spec, n))


def make_struck(spec, ctx):
    """Struck notes: "notes" = [[seconds, note, level], ...], one "note", or
    "scatter" = {count, span, notes}: that many of the notes at random times."""
    import random

    notes = spec.get("notes") or ([[0.0, spec["note"]]] if "note" in spec else [])
    if "scatter" in spec:
        sc = spec["scatter"]
        rng = random.Random(ctx.seed(spec))
        notes = sorted([rng.uniform(0.0, sc["span"]), rng.choice(sc["notes"]), rng.uniform(0.5, 1.0)]
                       for _ in range(sc["count"]))
    out = []
    for entry in notes:
        t, note = entry[0], entry[1]
        lvl = entry[2] if len(entry) > 2 else 1.0
        x = dsp.struck(note, spec.get("dur", 1.0), spec.get("decay", 0.3), spec.get("timbre", "glock"),
                       spec.get("attack", 0.002), spec.get("pitch_drop", 0.0))
        dsp.add(out, x, t, lvl)
    return apply_filters(out, spec.get("filter"))


def make_drops(spec, ctx):
    """Droplets: "count" short rising chirps between "low" and "high" Hz over "span" seconds."""
    import random

    rng = random.Random(ctx.seed(spec))
    out = []
    for _ in range(spec["count"]):
        t = rng.uniform(0.0, spec["span"])
        f0 = rng.uniform(spec["low"], spec["high"])
        ln = rng.uniform(0.025, 0.05)
        n = dsp.count(ln)
        x = dsp.oscillator("sine", dsp.ramp(f0, f0 * rng.uniform(1.4, 2.0), n, "exp"))
        x = dsp.multiply(x, dsp.envelope(n, attack=0.002, decay=ln / 3.0, release=0.004))
        dsp.add(out, x, t, rng.uniform(0.4, 1.0))
    return apply_filters(out, spec.get("filter"))


def make_clicks(spec, ctx):
    """A train of short clicks: at "times", or at a rate going from
    "rate"[0] to "rate"[1] per second over "dur" (ratchets, wheels, crackles
    when "jitter" moves each one at random)."""
    import random

    rng = random.Random(ctx.seed(spec))
    times = list(spec.get("times", []))
    if "rate" in spec:
        t, dur = 0.0, spec["dur"]
        r0, r1 = spec["rate"]
        while t < dur:
            times.append(t)
            rate = r0 + (r1 - r0) * (t / dur)
            t += 1.0 / rate
    jitter = spec.get("jitter", 0.0)
    click_len = spec.get("length", 0.012)
    out = []
    levels = spec.get("levels")
    for k, t in enumerate(times):
        if jitter:
            t = max(0.0, t + rng.uniform(-jitter, jitter))
        n = dsp.count(click_len)
        if spec.get("freq"):
            f = spec["freq"] * (1.0 + rng.uniform(-spec.get("spread", 0.0), spec.get("spread", 0.0)))
            x = dsp.struck(f, click_len, click_len / 3.0, spec.get("timbre", "wood"))
        else:
            x = dsp.white(n, rng.randrange(1 << 30))
            x = dsp.multiply(x, dsp.envelope(n, attack=0.0005, decay=click_len / 4.0, release=0.002))
        level = 1.0
        if levels:
            level = levels[0] + (levels[1] - levels[0]) * (k / max(1, len(times) - 1))
        if spec.get("random_level"):
            level *= 1.0 - spec["random_level"] * rng.random()
        dsp.add(out, x, t, level)
    return apply_filters(out, spec.get("filter"))


def make_voice(spec, ctx):
    x = dsp.voice(spec["syllables"], spec.get("size", 1.25), spec.get("breath", 0.04), spec.get("growl", 0.0),
                  ctx.seed(spec))
    return apply_filters(x, spec.get("filter"))


def make_speech(spec, ctx):
    wav = os.path.join(ctx.tmp, ctx.name + ".speech.wav")
    run(["espeak-ng", "-v", spec["voice"], "-s", str(spec.get("speed", 150)), "-p", str(spec.get("pitch", 50)),
         "-a", "100", "-w", wav, spec["say"]])
    x, rate = read_wav(wav)
    effects = ["rate", "-v", RATE] if rate != RATE else []
    # espeak pads its line with silence; the clip starts and ends with the voice
    effects += ["silence", "1", "0.005", "0.5%", "reverse", "silence", "1", "0.005", "0.5%", "reverse"]
    x = sox(x, effects, ctx.tmp, ctx.name + ".speech", rate)
    x = apply_filters(x, spec.get("filter"))
    return dsp.multiply(x, dsp.envelope(len(x), attack=0.01, release=0.03))


def make_score(spec, ctx):
    return score.render(ctx.scores[spec["score"]], spec, ctx.tmp, ctx.name)


LAYERS = {"tone": make_tone, "noise": make_noise, "struck": make_struck, "clicks": make_clicks, "drops": make_drops,
          "voice": make_voice, "speech": make_speech, "score": make_score}


class Context:
    def __init__(self, name, scores, tmp, loop_seconds=None):
        self.name, self.scores, self.tmp = name, scores, tmp
        self.loop_seconds = loop_seconds  # a loop's length; None for a one-shot clip
        self.index = 0

    def seed(self, spec):
        # each layer its own stream, from the clip's name unless the layer names one
        self.index += 1
        return spec.get("seed", zlib.crc32(("%s/%d" % (self.name, self.index)).encode()))


# --------------------------------------------------------------------------
# A whole clip


def post_process(x, post, tmp, name):
    x = apply_filters(x, post.get("filter"))
    if post.get("saturate"):
        x = dsp.saturate(x, post["saturate"])
    if post.get("reverb"):
        # the reverb's tail is part of the clip (a one-shot's silence is cut later)
        x = sox(x, ["pad", "0", post.get("reverb_tail", 0.6), "reverb"] + list(post["reverb"]), tmp, name + ".reverb")
    return x


def make_layer(layer, ctx, name):
    kind = layer["type"]
    if kind not in LAYERS:
        raise ValueError("%s: unknown layer type %r" % (name, kind))
    return LAYERS[kind](layer, ctx)


def render(name, clip, scores, tmp):
    loop = clip.get("loop")
    if loop:
        return render_loop(name, clip, scores, tmp, loop)
    ctx = Context(name, scores, tmp)
    out = []
    for layer in clip["layers"]:
        dsp.add(out, make_layer(layer, ctx, name), layer.get("at", 0.0), layer.get("amp", 1.0))
    post = clip.get("post", {})
    out = trim_tail(post_process(out, post, tmp, name))
    if post.get("length"):
        out = out[: dsp.count(post["length"])]
    fade = dsp.count(post.get("fade_out", 0.01))
    for i in range(max(0, len(out) - fade), len(out)):
        out[i] *= (len(out) - i) / max(1, fade)
    return out


def render_loop(name, clip, scores, tmp, loop):
    """A clip that repeats without a step. Each layer is made exactly one
    loop long: a steady tone in whole cycles; noise with its overhang faded
    into its start (equal power: the two are unrelated sound); events
    (clicks, notes) with their overhang added onto the start, as if the
    sound ran round in a circle; a score by its own passes. Filters and
    reverb then run over three copies and the middle one is kept, so that
    they too hear the loop's end lead into its start."""
    ctx = Context(name, scores, tmp, loop["length"])
    n = dsp.count(loop["length"])
    out = [0.0] * n
    for layer in clip["layers"]:
        x = make_layer(layer, ctx, name)
        x = [0.0] * dsp.count(layer.get("at", 0.0)) + x
        how = layer.get("loop", {"tone": "periodic", "noise": "crossfade", "score": "whole"}.get(layer["type"], "wrap"))
        if how in ("periodic", "whole"):
            if len(x) != n:
                raise ValueError("%s: a %s layer is %d samples, the loop %d" % (name, how, len(x), n))
        elif how == "crossfade":
            xf = dsp.count(loop.get("crossfade", 0.25))
            if len(x) < n + xf:
                raise ValueError("%s: a crossfaded layer needs %d samples and has %d" % (name, n + xf, len(x)))
            head = x[:n]
            for i in range(xf):
                t = i / xf
                head[i] = x[i] * math.sin(0.5 * math.pi * t) + x[n + i] * math.cos(0.5 * math.pi * t)
            x = head
        else:  # wrap
            wrapped = [0.0] * n
            for i, v in enumerate(x):
                wrapped[i % n] += v
            x = wrapped
        amp = layer.get("amp", 1.0)
        for i in range(n):
            out[i] += x[i] * amp
    post = clip.get("post", {})
    if post:
        tiled = post_process(out * 3, dict(post, reverb_tail=0), tmp, name)
        out = tiled[n:2 * n]
    return out


def trim_tail(x, floor=10 ** (-70 / 20)):
    end = len(x)
    while end > 0 and abs(x[end - 1]) < floor:
        end -= 1
    return x[: max(end, 1)]


def level_gain(clip, x, levels):
    """Gain to the kind's loudness target, held under the peak ceiling."""
    kind = clip["kind"]
    target = levels[kind]
    measure = dsp.loudness_integrated if target["measure"] == "integrated" else dsp.loudness_momentary_max
    loud = measure(x)
    gain_db = target["loudness"] - loud
    ceiling = levels["peak_before_encoding"]
    pk = dsp.db(dsp.peak(x))
    gain_db = min(gain_db, ceiling - pk)
    return gain_db


def encode(name, x, tmp, gain_db, quality, ceiling):
    """Encodes, decodes and lowers the gain until the decoded peak is under
    the ceiling (lossy coding can lift a peak a little)."""
    serial = zlib.crc32(name.encode()) & 0x7FFFFFFF
    ogg = os.path.join(tmp, name + ".ogg")
    for _ in range(6):
        g = 10 ** (gain_db / 20)
        wav = os.path.join(tmp, name + ".final.wav")
        write_wav(wav, [v * g for v in x])
        run(["oggenc", "-Q", "--serial", str(serial), "-q", str(quality), "-o", ogg, wav])
        dec = os.path.join(tmp, name + ".decoded.wav")
        run(["oggdec", "-Q", "-b", "16", "-o", dec, ogg])
        y, _ = read_wav(dec)
        over = dsp.db(dsp.peak(y)) - ceiling
        if over <= 0:
            return ogg, y
        gain_db -= over + 0.05
    raise RuntimeError("%s: the decoded peak stays above %.1f dBFS" % (name, ceiling))


def make_one(name, desc, out_dir):
    clip = desc["clips"][name]
    with tempfile.TemporaryDirectory(prefix="makeclips-") as tmp:
        x = render(name, clip, desc.get("scores", {}), tmp)
        levels = desc["levels"]
        gain_db = level_gain(clip, x, levels)
        quality = levels[clip["kind"]].get("quality", 4)
        ogg, decoded = encode(name, x, tmp, gain_db, quality, levels["peak_after_encoding"])
        dst = os.path.join(out_dir, name + ".ogg")
        with open(ogg, "rb") as f:
            data = f.read()
        with open(dst + ".tmp", "wb") as f:
            f.write(data)
        os.replace(dst + ".tmp", dst)
    return name, len(data), len(decoded) / RATE


def load_description():
    with open(DESCRIPTION, "rb") as f:
        desc = tomllib.load(f)
    with open(SOUND_LIST) as f:
        listed = json.load(f)
    names = [n for group in ("effects", "loops", "music") for n in listed.get(group, [])]
    missing = [n for n in names if n not in desc["clips"]]
    extra = [n for n in desc["clips"] if n not in names]
    if missing or extra:
        raise SystemExit("makeclips: clips.toml and content/sounds.json disagree: missing %s, not listed %s"
                         % (missing, extra))
    for n in names:  # the kind decides the loudness; the list decides what the tests allow
        want = ("voice" if n in listed.get("voices", []) else "speech" if n in listed.get("speech", [])
                else "loop" if n in listed.get("loops", []) else "ending" if n in listed.get("endings", [])
                else "music" if n in listed.get("music", []) else "effect")
        if desc["clips"][n]["kind"] != want:
            raise SystemExit("makeclips: %s is a %s in content/sounds.json, a %s in clips.toml"
                             % (n, want, desc["clips"][n]["kind"]))
    return desc, names


def check_tools(desc, names):
    need = {"oggenc", "oggdec"}
    for n in names:
        clip = desc["clips"][n]
        if clip.get("post", {}).get("reverb"):
            need.add("sox")
        for layer in clip["layers"]:
            need |= {"speech": {"espeak-ng", "sox"}, "score": {"fluidsynth"}}.get(layer["type"], set())
    lacking = sorted(t for t in need if not shutil.which(t))
    if "fluidsynth" in need and not os.path.exists(SOUND_FONT):
        lacking.append(SOUND_FONT)
    if lacking:
        raise SystemExit("makeclips: missing %s; run tools/soundgen/install-sound-tools.sh" % ", ".join(lacking))


def make(names, desc, out_dir, jobs):
    os.makedirs(out_dir, exist_ok=True)
    total = 0
    with concurrent.futures.ProcessPoolExecutor(max_workers=jobs) as pool:
        futures = [pool.submit(make_one, n, desc, out_dir) for n in names]
        for fut in futures:
            name, size, seconds = fut.result()
            total += size
            print("  %-22s %6.2f s %7d bytes" % (name, seconds, size))
    print("makeclips: %d clips, %d bytes" % (len(names), total))


def report(names, chosen, out_dir, tmp):
    """Length, peak, loudness and brightness of each chosen clip, and the
    clip most like it of all (by length, loudness contour and brightness)."""
    rows = {}
    for n in names:
        dec = os.path.join(tmp, n + ".wav")
        run(["oggdec", "-Q", "-b", "16", "-o", dec, os.path.join(out_dir, n + ".ogg")])
        x, _ = read_wav(dec)
        contour = []
        seg = max(1, len(x) // 12)
        for k in range(12):
            part = x[k * seg:(k + 1) * seg] or [0.0]
            contour.append(math.sqrt(sum(v * v for v in part) / len(part)))
        top = max(contour) or 1.0
        contour = [c / top for c in contour]
        rows[n] = dict(seconds=len(x) / RATE, peak=dsp.db(dsp.peak(x)), momentary=dsp.loudness_momentary_max(x),
                       integrated=dsp.loudness_integrated(x), centroid=dsp.spectral_centroid(x), contour=contour)

    def distance(a, b):
        ra, rb = rows[a], rows[b]
        d = abs(math.log(ra["seconds"] / rb["seconds"])) * 2.0
        d += abs(math.log(max(ra["centroid"], 1) / max(rb["centroid"], 1))) * 2.0
        d += sum(abs(p - q) for p, q in zip(ra["contour"], rb["contour"])) / 4.0
        return d

    print("%-22s %6s %7s %7s %7s %7s  nearest" % ("clip", "s", "peak", "M max", "I", "bright"))
    for n in chosen:
        r = rows[n]
        near = min((m for m in names if m != n), key=lambda m: distance(n, m))
        print("%-22s %6.2f %7.1f %7.1f %7.1f %7.0f  %s (%.2f)" % (n, r["seconds"], r["peak"], r["momentary"],
                                                                 r["integrated"], r["centroid"], near,
                                                                 distance(n, near)))


def main(argv):
    parser = argparse.ArgumentParser(description="Makes the game's sound clips from tools/soundgen/clips.toml.")
    parser.add_argument("names", nargs="*", help="clip names or shell patterns (default: every clip)")
    parser.add_argument("--check", action="store_true", help="remake into a temporary folder and compare")
    parser.add_argument("--report", action="store_true", help="measure the committed clips")
    parser.add_argument("--jobs", type=int, default=min(8, os.cpu_count() or 1))
    args = parser.parse_args(argv[1:])
    desc, every = load_description()
    names = every
    if args.names:
        names = [n for n in every if any(fnmatch.fnmatchcase(n, p) for p in args.names)]
        if not names:
            raise SystemExit("makeclips: no clip matches %s" % " ".join(args.names))
    if args.report:
        with tempfile.TemporaryDirectory(prefix="makeclips-") as tmp:
            report(every, names, OUT_DIR, tmp)
        return 0
    check_tools(desc, names)
    if args.check:
        with tempfile.TemporaryDirectory(prefix="makeclips-") as tmp:
            make(names, desc, tmp, args.jobs)
            differ = []
            for n in names:
                committed = os.path.join(OUT_DIR, n + ".ogg")
                with open(os.path.join(tmp, n + ".ogg"), "rb") as a:
                    fresh = a.read()
                if not os.path.exists(committed) or open(committed, "rb").read() != fresh:
                    differ.append(n)
        if differ:
            print("makeclips: these clips differ from the description: %s" % " ".join(differ))
            return 1
        print("makeclips: every committed clip matches its description")
        return 0
    make(names, desc, OUT_DIR, args.jobs)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
