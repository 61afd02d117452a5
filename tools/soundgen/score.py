"""Note scores of clips.toml: written as General MIDI files and rendered
with fluidsynth and a small GM sound font.

A track of a score is either
- "sections": named strings of notes in bars, played in the score's "form":
  tokens NOTE[+NOTE...][:LEN][!VEL] or r[:LEN] (a rest), LEN in sixteenths
  (the last one given, 4 at first), VEL 1-127, "|" between bars (each bar
  must hold the score's "bar" sixteenths). On the drum channel (9) notes
  are drum names (DRUMS below);
- "events": [[seconds, NOTE, seconds long, velocity], ...] at fixed times.
"""

import os
import re
import struct
import subprocess

from tools.soundgen import dsp
from tools.soundgen.wavfile import read_wav

TICKS = 480  # a quarter note
SOUND_FONT = "/usr/share/sounds/sf2/TimGM6mb.sf2"

DRUMS = {
    "k": 36, "s": 38, "rim": 37, "cl": 39, "h": 42, "ph": 44, "o": 46, "t3": 45, "t2": 47, "t1": 50,
    "c": 49, "ride": 51, "tb": 54, "cb": 56, "bongo": 60, "conga": 63, "sh": 70, "wb": 76, "wbl": 77, "tri": 81,
}

TOKEN = re.compile(r"^(r|[A-Ga-g][#b]*-?\d+(?:\+[A-Ga-g][#b]*-?\d+)*|[a-z]+\d?(?:\+[a-z]+\d?)*)(?::([\d.]+))?(?:!(\d+))?$")


def _pitches(text, drums):
    if text == "r":
        return []
    out = []
    for p in text.split("+"):
        if drums:
            if p not in DRUMS:
                raise ValueError("unknown drum %r" % p)
            out.append(DRUMS[p])
        else:
            out.append(dsp.midi_number(p))
    return out


def parse_notes(text, bar, velocity, drums, where):
    """(start sixteenth, length in sixteenths, [pitches], velocity) of a note string."""
    notes, pos, length = [], 0.0, 4.0
    bar_start = 0.0
    for tok in text.split():
        if tok == "|":
            if pos - bar_start != bar:
                raise ValueError("%s: a bar holds %g sixteenths, not %d" % (where, pos - bar_start, bar))
            bar_start = pos
            continue
        m = TOKEN.match(tok)
        if not m:
            raise ValueError("%s: cannot read %r" % (where, tok))
        if m.group(2):
            length = float(m.group(2))
        vel = int(m.group(3)) if m.group(3) else velocity
        pitches = _pitches(m.group(1), drums)
        if pitches:
            notes.append((pos, length, pitches, vel))
        pos += length
    if pos - bar_start not in (0, bar):
        raise ValueError("%s: the last bar holds %g sixteenths, not %d" % (where, pos - bar_start, bar))
    return notes, pos


def _var(n):
    out = bytearray([n & 0x7F])
    n >>= 7
    while n:
        out.insert(0, 0x80 | (n & 0x7F))
        n >>= 7
    return bytes(out)


def _track(events):
    """A MIDI track chunk from (tick, order, bytes) events."""
    data, last = bytearray(), 0
    for tick, _, msg in sorted(events, key=lambda e: (e[0], e[1])):
        data += _var(tick - last) + msg
        last = tick
    data += _var(0) + b"\xff\x2f\x00"
    return b"MTrk" + struct.pack(">I", len(data)) + bytes(data)


def write_midi(path, sc, layer):
    """Writes the score (or the piece of it that `layer` picks) as a MIDI
    file; returns the seconds of one pass of its form and the render's end."""
    tempo = sc.get("tempo", 120)
    sixteenth = TICKS // 4
    sec_per_tick = 60.0 / tempo / TICKS
    passes = 3 if layer.get("loop") else 1
    lo, hi = layer.get("from"), layer.get("to")
    tracks = [_track([(0, 0, b"\xff\x51\x03" + int(60_000_000 / tempo).to_bytes(3, "big"))])]
    form_len = 0.0
    last_tick = 0
    for ti, tr in enumerate(sc["tracks"]):
        ch = tr.get("channel", ti if ti < 9 else ti + 1)
        drums = ch == 9
        vel = tr.get("velocity", 90)
        gate = tr.get("gate", 0.9)
        ev = [(0, 0, bytes([0xB0 | ch, 7, tr.get("volume", 100)])),
              (0, 0, bytes([0xB0 | ch, 10, tr.get("pan", 64)])),
              (0, 0, bytes([0xB0 | ch, 91, tr.get("reverb", 30)])),
              (0, 0, bytes([0xB0 | ch, 93, 0]))]
        if not drums:
            ev.append((0, 1, bytes([0xC0 | ch, tr["program"]])))
        notes = []  # (start tick, length ticks, pitches, velocity)
        if "events" in tr:
            for e in tr["events"]:
                t, note, dur = e[0], e[1], e[2]
                v = e[3] if len(e) > 3 else vel
                if lo is not None and not (lo - 1e-9 <= t < hi - 1e-9):
                    continue
                shift = lo or 0.0
                notes.append((round((t - shift) / sec_per_tick), round(dur / sec_per_tick),
                              _pitches(note, drums), v))
        else:
            offset = 0.0
            sections = tr.get("sections", {})
            for p in range(passes):
                for name in sc["form"]:
                    length = sc["section_lengths"][name]
                    if name in sections:
                        for pos, ln, pitches, v in parse_notes(sections[name], sc["bar"], vel, drums,
                                                               "%s/%s" % (tr.get("name", ti), name))[0]:
                            notes.append((round((offset + pos) * sixteenth),
                                          round(ln * sixteenth * (gate if not drums else 1.0)), pitches, v))
                    offset += length
            form_len = offset / passes * sixteenth * sec_per_tick
        for start, ln, pitches, v in notes:
            for pch in pitches:
                ev.append((start, 3, bytes([0x90 | ch, pch, v])))
                ev.append((start + max(1, ln), 2, bytes([0x80 | ch, pch, 0])))
                last_tick = max(last_tick, start + ln)
        tracks.append(_track(ev))
    # a quiet marker after the last note, so the render holds the tails
    tail_ticks = round(sc.get("tail", 2.5) / sec_per_tick)
    end = last_tick + tail_ticks
    if layer.get("loop"):
        end = max(end, round(form_len * passes / sec_per_tick) + tail_ticks)
    tracks.append(_track([(end, 0, b"\xff\x01\x03end")]))
    header = b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), TICKS)
    with open(path, "wb") as f:
        f.write(header + b"".join(tracks))
    return form_len


def prepare(sc, name):
    """Section lengths (in sixteenths) of a score, checked to agree on every track."""
    if "section_lengths" in sc:
        return
    lengths = {}
    for ti, tr in enumerate(sc["tracks"]):
        drums = tr.get("channel", ti) == 9
        for sec, text in tr.get("sections", {}).items():
            _, ln = parse_notes(text, sc["bar"], 90, drums, "%s/%s/%s" % (name, tr.get("name", ti), sec))
            if lengths.setdefault(sec, ln) != ln:
                raise ValueError("%s: section %s is %g sixteenths on one track and %g on another"
                                 % (name, sec, lengths[sec], ln))
    for sec in sc.get("form", []):
        if sec not in lengths:
            raise ValueError("%s: the form names section %s that no track has" % (name, sec))
    sc["section_lengths"] = lengths


def render(sc, layer, tmp, name):
    """Mono samples of a score. With layer "loop": the middle of three
    passes of its form, exactly one pass long, so its end runs on into its
    start with the tails of the notes before it (a seamless loop)."""
    prepare(sc, name)
    mid, wav = os.path.join(tmp, name + ".mid"), os.path.join(tmp, name + ".score.wav")
    form_len = write_midi(mid, sc, layer)
    cmd = ["fluidsynth", "-n", "-i", "-q", "-C", "0", "-R", "1", "-g", str(sc.get("gain", 0.5)),
           "-r", str(dsp.RATE), "-O", "float", "-T", "wav", "-F", wav,
           "-o", "synth.polyphony=128", SOUND_FONT, mid]
    done = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if done.returncode != 0 or not os.path.exists(wav):
        raise RuntimeError("fluidsynth failed on %s: %s" % (name, done.stderr.strip()))
    x, rate = read_wav(wav)
    if rate != dsp.RATE:
        raise RuntimeError("fluidsynth wrote %d Hz, not %d" % (rate, dsp.RATE))
    if layer.get("loop"):
        n = form_len * dsp.RATE
        if abs(n - round(n)) > 1e-6:
            raise ValueError("%s: one pass of the form is %.6f samples; pick a tempo that makes it whole" % (name, n))
        n = int(round(n))
        return x[n:2 * n]
    return x
