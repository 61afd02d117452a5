"""Sound synthesis for the clip maker, in plain Python.

Every function works on lists of floats at RATE samples a second, mono.
Nothing here reads a clock or an unseeded random source: the same
parameters give the same samples on every run.
"""

import math
import random

RATE = 44100
TAU = 2.0 * math.pi

NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def count(seconds):
    return max(0, int(round(seconds * RATE)))


def note_hz(note):
    """A frequency in Hz from a number or a note name ("A4", "C#5", "Bb3")."""
    if isinstance(note, (int, float)):
        return float(note)
    return 440.0 * 2.0 ** ((midi_number(note) - 69) / 12.0)


def midi_number(note):
    name = note[0].upper()
    if name not in NOTE_NAMES:
        raise ValueError("bad note name %r" % note)
    rest = note[1:]
    semis = NOTE_NAMES[name]
    while rest and rest[0] in "#b":
        semis += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    try:
        octave = int(rest)
    except ValueError:
        raise ValueError("bad note name %r" % note) from None
    return 12 * (octave + 1) + semis


def add(dest, src, at=0.0, gain=1.0):
    """Mixes src into dest from `at` seconds on, growing dest as needed."""
    start = count(at)
    end = start + len(src)
    if end > len(dest):
        dest.extend([0.0] * (end - len(dest)))
    for i, v in enumerate(src):
        dest[start + i] += v * gain
    return dest


def multiply(x, env):
    return [a * b for a, b in zip(x, env)]


# --------------------------------------------------------------------------
# Curves and envelopes


def ramp(v0, v1, n, shape="lin"):
    """n values from v0 towards v1: linear, or exponential (both ends > 0)."""
    if n <= 0:
        return []
    if n == 1:
        return [float(v0)]
    if shape == "exp" and v0 > 0 and v1 > 0:
        k = math.log(v1 / v0) / (n - 1)
        return [v0 * math.exp(k * i) for i in range(n)]
    step = (v1 - v0) / (n - 1)
    return [v0 + step * i for i in range(n)]


def breakpoints(points, n, shape="lin"):
    """Values for n samples through [(seconds, value), ...]; held past the ends."""
    out = []
    pts = sorted((float(t), float(v)) for t, v in points)
    for i in range(len(pts) - 1):
        (t0, v0), (t1, v1) = pts[i], pts[i + 1]
        a, b = count(t0), min(n, count(t1))
        if b > a and a < n:
            seg = ramp(v0, v1, b - a + 1, shape)[:-1]
            if len(out) < a:
                out.extend([pts[0][1]] * (a - len(out)))
            out.extend(seg[: n - len(out)])
    if len(out) < n:
        out.extend([pts[-1][1]] * (n - len(out)))
    return out[:n]


def envelope(n, attack=0.005, decay=None, hold=0.0, release=0.02, sustain=1.0):
    """A rise of `attack` s, a hold, then either an exponential fall with the
    time constant `decay` (s) or a level `sustain` until the last `release`
    seconds; always ends at zero so that a layer never stops with a step."""
    out = [0.0] * n
    a = max(1, count(attack))
    h = count(hold)
    r = max(1, min(n, count(release)))
    for i in range(n):
        if i < a:
            v = i / a
        elif decay is not None:
            t = max(0, i - a - h) / RATE
            v = math.exp(-t / decay)
        else:
            v = 1.0 if i < a + h else sustain
        if i >= n - r:
            v *= (n - i) / r
        out[i] = v
    return out


# --------------------------------------------------------------------------
# Oscillators


def _poly_blep(t, dt):
    if t < dt:
        t /= dt
        return t + t - t * t - 1.0
    if t > 1.0 - dt:
        t = (t - 1.0) / dt
        return t * t + t + t + 1.0
    return 0.0


def oscillator(wave, freqs, phase=0.0, width=0.5):
    """One sample per entry of `freqs` (Hz). Waves: sine, triangle, saw,
    square (band-limited edges), pulse (`width`)."""
    out = [0.0] * len(freqs)
    p = phase % 1.0
    if wave == "sine":
        for i, f in enumerate(freqs):
            out[i] = math.sin(TAU * p)
            p += f / RATE
            p -= math.floor(p)
        return out
    if wave == "triangle":
        for i, f in enumerate(freqs):
            out[i] = 1.0 - 4.0 * abs(p - 0.5)
            p += f / RATE
            p -= math.floor(p)
        return out
    if wave == "saw":
        for i, f in enumerate(freqs):
            dt = min(0.5, f / RATE)
            out[i] = 2.0 * p - 1.0 - _poly_blep(p, dt)
            p += dt
            p -= math.floor(p)
        return out
    if wave in ("square", "pulse"):
        w = 0.5 if wave == "square" else width
        for i, f in enumerate(freqs):
            dt = min(0.5, f / RATE)
            v = 1.0 if p < w else -1.0
            v += _poly_blep(p, dt)
            q = (p - w) % 1.0
            v -= _poly_blep(q, dt)
            out[i] = v
            p += dt
            p -= math.floor(p)
        return out
    raise ValueError("unknown wave %r" % wave)


def frequency_path(freq, n, sweep="exp", vibrato=None, glide=None):
    """Per-sample frequencies: a number, [start, end] swept over the layer,
    or [[seconds, hz], ...] breakpoints; vibrato [rate Hz, depth semitones]."""
    if isinstance(freq, (list, tuple)) and freq and isinstance(freq[0], (list, tuple)):
        f = breakpoints([(t, note_hz(v)) for t, v in freq], n, sweep)
    elif isinstance(freq, (list, tuple)):
        f = ramp(note_hz(freq[0]), note_hz(freq[1]), n, sweep)
    else:
        f = [note_hz(freq)] * n
    if vibrato:
        rate, depth = vibrato[0], vibrato[1]
        delay = vibrato[2] if len(vibrato) > 2 else 0.0
        d0 = count(delay)
        for i in range(n):
            fade = 1.0 if i >= d0 else i / max(1, d0)
            f[i] *= 2.0 ** (fade * depth * math.sin(TAU * rate * i / RATE) / 12.0)
    return f


# --------------------------------------------------------------------------
# Noise and filters


def white(n, seed):
    rng = random.Random(seed)
    return [rng.uniform(-1.0, 1.0) for _ in range(n)]


def _coefficients(kind, f, q, gain_db=0.0):
    f = min(max(f, 10.0), RATE * 0.45)
    w = TAU * f / RATE
    cw, sw = math.cos(w), math.sin(w)
    alpha = sw / (2.0 * q)
    if kind == "lowpass":
        b0, b1, b2 = (1 - cw) / 2, 1 - cw, (1 - cw) / 2
        a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
    elif kind == "highpass":
        b0, b1, b2 = (1 + cw) / 2, -(1 + cw), (1 + cw) / 2
        a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
    elif kind == "bandpass":  # peak gain 1
        b0, b1, b2 = alpha, 0.0, -alpha
        a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
    elif kind == "peak":
        a = 10 ** (gain_db / 40)
        b0, b1, b2 = 1 + alpha * a, -2 * cw, 1 - alpha * a
        a0, a1, a2 = 1 + alpha / a, -2 * cw, 1 - alpha / a
    elif kind == "highshelf":
        a = 10 ** (gain_db / 40)
        sq = 2 * math.sqrt(a) * alpha
        b0 = a * ((a + 1) + (a - 1) * cw + sq)
        b1 = -2 * a * ((a - 1) + (a + 1) * cw)
        b2 = a * ((a + 1) + (a - 1) * cw - sq)
        a0 = (a + 1) - (a - 1) * cw + sq
        a1 = 2 * ((a - 1) - (a + 1) * cw)
        a2 = (a + 1) - (a - 1) * cw - sq
    else:
        raise ValueError("unknown filter %r" % kind)
    return b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0


def biquad(x, kind, cutoff, q=0.707, gain_db=0.0, step=16):
    """Filters x; `cutoff` is a number, [start, end] (swept exponentially over
    x) or per-sample values; coefficients follow it every `step` samples."""
    n = len(x)
    if isinstance(cutoff, (int, float)):
        cut = None
        c = _coefficients(kind, cutoff, q, gain_db)
    elif len(cutoff) == 2 and n != 2:
        cut = ramp(cutoff[0], cutoff[1], n, "exp")
    else:
        cut = cutoff
    out = [0.0] * n
    x1 = x2 = y1 = y2 = 0.0
    for i in range(n):
        if cut is not None and i % step == 0:
            c = _coefficients(kind, cut[i], q, gain_db)
        b0, b1, b2, a1, a2 = c
        xi = x[i]
        y = b0 * xi + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1 = x1, xi
        y2, y1 = y1, y
        out[i] = y
    return out


def saturate(x, drive):
    """Soft clipping (tanh), level-matched for small signals."""
    if drive <= 0:
        return list(x)
    return [math.tanh(v * drive) / drive for v in x]


# --------------------------------------------------------------------------
# Struck and plucked tones: partials with their own decays

TIMBRES = {
    # ratio, level, decay factor (multiplies the layer's decay)
    "glock": [(1.0, 1.0, 1.0), (2.76, 0.35, 0.45), (5.40, 0.18, 0.25), (8.93, 0.08, 0.15)],
    "marimba": [(1.0, 1.0, 1.0), (3.93, 0.25, 0.2), (9.2, 0.06, 0.08)],
    "wood": [(1.0, 1.0, 1.0), (2.57, 0.5, 0.35), (4.1, 0.3, 0.2), (6.3, 0.15, 0.1)],
    "chime": [(1.0, 1.0, 1.0), (2.0, 0.5, 0.7), (3.0, 0.25, 0.5), (4.2, 0.12, 0.3)],
    "bell": [(0.5, 0.35, 1.4), (1.0, 1.0, 1.0), (1.19, 0.4, 0.8), (1.5, 0.3, 0.6), (2.0, 0.35, 0.5),
             (2.74, 0.2, 0.35), (3.0, 0.15, 0.3)],
    "metal": [(1.0, 1.0, 1.0), (1.47, 0.7, 0.8), (2.09, 0.6, 0.6), (2.56, 0.4, 0.5), (3.73, 0.3, 0.3)],
    "pure": [(1.0, 1.0, 1.0)],
}


def struck(freq, seconds, decay, timbre="glock", attack=0.002, pitch_drop=0.0):
    """A struck bar or bell: partials of the timbre, each decaying; an
    optional drop of the pitch by `pitch_drop` semitones in the first 40 ms
    (a thump, a drum)."""
    n = count(seconds)
    out = [0.0] * n
    f0 = note_hz(freq)
    a = max(1, count(attack))
    r = min(n, count(0.01))
    total = sum(level for _, level, _ in TIMBRES[timbre])
    for ratio, level, dfac in TIMBRES[timbre]:
        f = f0 * ratio
        if f >= RATE * 0.45:
            continue
        d = decay * dfac
        p = 0.0
        g = level / total
        k = math.exp(-1.0 / (d * RATE))
        e = 1.0
        drop_n = count(0.04)
        for i in range(n):
            fi = f
            if pitch_drop and i < drop_n:
                fi = f * 2.0 ** (pitch_drop * (1.0 - i / drop_n) / 12.0)
            v = math.sin(TAU * p) * e * g
            if i < a:
                v *= i / a
            out[i] += v
            p += fi / RATE
            p -= math.floor(p)
            e *= k
    for i in range(n - r, n):
        out[i] *= (n - i) / max(1, r)
    return out


# --------------------------------------------------------------------------
# Cartoon voices: a buzzing source through three moving formants

VOWELS = {
    # F1, F2, F3 (Hz) of an adult; the voice's `size` scales them
    "a": (750, 1200, 2500),
    "e": (520, 1850, 2550),
    "i": (300, 2300, 3000),
    "o": (520, 880, 2400),
    "u": (320, 800, 2250),
    "@": (520, 1400, 2500),
    "m": (260, 900, 2200),
}

BANDWIDTHS = (90.0, 120.0, 180.0)
FORMANT_LEVELS = (1.0, 0.55, 0.3)


def _vowel_points(vowel, onset, seconds):
    """(fraction of the syllable, vowel) points: "o>i" glides over the whole
    syllable; a glide onset (w, y, m) starts from its own shape and reaches
    the first vowel within about 70 ms."""
    parts = vowel.split(">")
    if len(parts) == 1:
        parts = parts * 2
    points = [(i / (len(parts) - 1), v) for i, v in enumerate(parts)]
    start = {"w": "u", "y": "i", "m": "m"}.get(onset)
    if start:
        g = min(0.3, 0.07 / max(seconds, 1e-3))
        points = [(0.0, start)] + [(g + (1.0 - g) * t, v) for t, v in points]
    return points


def _formant_tracks(points, n, size):
    tracks = [[0.0] * n for _ in range(3)]
    j = 0
    for i in range(n):
        pos = i / max(1, n - 1)
        while j < len(points) - 2 and pos > points[j + 1][0]:
            j += 1
        (t0, v0), (t1, v1) = points[j], points[j + 1]
        fr = 0.0 if t1 <= t0 else min(1.0, max(0.0, (pos - t0) / (t1 - t0)))
        fr = fr * fr * (3 - 2 * fr)  # smooth step between the shapes
        for k in range(3):
            a, b = VOWELS[v0][k], VOWELS[v1][k]
            tracks[k][i] = (a + (b - a) * fr) * size
    return tracks


def voice(syllables, size=1.25, breath=0.04, growl=0.0, seed=1):
    """Sung syllables of a cartoon creature. Each syllable: "vowel" ("a",
    "o>i", ...), "pitch" (Hz: a number, [start, end] or breakpoints), "dur"
    (s), optional "onset" ("b", "d", "g" plosives; "w", "y", "m" glides; "h"
    breath), "gap" of silence before it, "vibrato" and "swell" (loudness
    breakpoints). `size` scales the formants (above 1: a smaller creature),
    `growl` roughens the buzz."""
    out = []
    rng = random.Random(seed)
    for syl in syllables:
        out.extend([0.0] * count(syl.get("gap", 0.0)))
        n = count(syl["dur"])
        onset = syl.get("onset", "")
        tracks = _formant_tracks(_vowel_points(syl.get("vowel", "a"), onset, syl["dur"]), n, size)
        freqs = frequency_path(syl["pitch"], n, "exp", syl.get("vibrato"))
        wob = rng.random() * TAU  # a slow wobble keeps the buzz alive
        for i in range(n):
            freqs[i] *= 1.0 + 0.006 * math.sin(TAU * 5.3 * i / RATE + wob)
        src = biquad(oscillator("saw", freqs), "lowpass", 3800, 0.6)
        noise = white(n, rng.randrange(1 << 30))
        hn = count(0.08) if onset == "h" else 0
        for i in range(n):
            if i < hn:  # breath first, the buzz fading in under it
                fr = i / hn
                src[i] = src[i] * fr + noise[i] * (0.8 * (1.0 - fr) + breath)
            else:
                src[i] += noise[i] * breath
        if growl > 0:
            for i in range(n):
                src[i] *= 1.0 - growl * (0.5 + 0.5 * math.sin(TAU * 31.0 * i / RATE))
        sig = [0.0] * n
        for k in range(3):
            band = _formant(src, tracks[k], BANDWIDTHS[k] * size)
            lvl = FORMANT_LEVELS[k]
            for i in range(n):
                sig[i] += band[i] * lvl
        plosive = onset in ("b", "d", "g")
        env = envelope(n, attack=0.012 if plosive else 0.035, release=min(syl["dur"] * 0.45, 0.12))
        if onset == "m":  # closed lips first: a hum that opens
            m = max(1, count(0.07))
            for i in range(min(n, m)):
                env[i] *= 0.5 + 0.5 * (i / m)
        if syl.get("swell"):
            env = multiply(env, breakpoints(syl["swell"], n))
        sig = multiply(sig, env)
        if plosive:  # a short burst of noise at the release of the lips or tongue
            burst = biquad(white(count(0.012), rng.randrange(1 << 30)), "bandpass",
                           {"b": 900, "d": 3500, "g": 1800}[onset], 1.2)
            for i, v in enumerate(burst[:n]):
                sig[i] += v * 0.5 * (1.0 - i / len(burst))
        out.extend(sig)
    # soft edges: no hiss or click above what a small throat makes
    return biquad(out, "lowpass", 7000, 0.6)


def _formant(x, centres, bandwidth):
    n = len(x)
    out = [0.0] * n
    x1 = x2 = y1 = y2 = 0.0
    for i in range(n):
        if i % 16 == 0:
            f = centres[i]
            q = max(0.5, f / bandwidth)
            b0, b1, b2, a1, a2 = _coefficients("bandpass", f, q)
        xi = x[i]
        y = b0 * xi + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1 = x1, xi
        y2, y1 = y1, y
        out[i] = y
    return out


# --------------------------------------------------------------------------
# Measurements


def peak(x):
    return max((abs(v) for v in x), default=0.0)


def db(v):
    return 20.0 * math.log10(v) if v > 0 else -999.0


def _k_weighting():
    # the two filters of ITU-R BS.1770, designed for RATE
    shelf = _coefficients("highshelf", 1681.974450955533, 0.7071752369554196, 3.999843853973347)
    high = _coefficients("highpass", 38.13547087602444, 0.5003270373238773)
    return shelf, high


def _filter_with(x, c):
    b0, b1, b2, a1, a2 = c
    out = [0.0] * len(x)
    x1 = x2 = y1 = y2 = 0.0
    for i, xi in enumerate(x):
        y = b0 * xi + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1 = x1, xi
        y2, y1 = y1, y
        out[i] = y
    return out


def _block_loudness(x):
    """Loudness of 400 ms blocks every 100 ms (a clip shorter than a block is
    measured as one block padded with silence)."""
    shelf, high = _k_weighting()
    k = _filter_with(_filter_with(x, shelf), high)
    block, hop = count(0.4), count(0.1)
    if len(k) < block:
        k = k + [0.0] * (block - len(k))
    sq = [v * v for v in k]
    acc = [0.0]
    for v in sq:
        acc.append(acc[-1] + v)
    out = []
    for start in range(0, len(k) - block + 1, hop):
        ms = (acc[start + block] - acc[start]) / block
        out.append(-0.691 + 10.0 * math.log10(ms) if ms > 0 else -999.0)
    return out, sq


def loudness_momentary_max(x):
    blocks, _ = _block_loudness(x)
    return max(blocks)


def loudness_integrated(x):
    blocks, _ = _block_loudness(x)
    gated = [b for b in blocks if b > -70.0]
    if not gated:
        return -999.0
    mean = 10 * math.log10(sum(10 ** (b / 10) for b in gated) / len(gated))
    gated = [b for b in gated if b > mean - 10.0]
    return 10 * math.log10(sum(10 ** (b / 10) for b in gated) / len(gated))


def spectral_centroid(x):
    """A coarse brightness figure: the centroid of a 2048-point spectrum
    averaged over the loud part of the clip (a plain DFT of few bins)."""
    n = 1024
    if len(x) < n:
        x = x + [0.0] * (n - len(x))
    hop = max(n, len(x) // 6)
    bins = 48
    total_w = total = 0.0
    for start in range(0, len(x) - n + 1, hop):
        frame = x[start:start + n]
        for b in range(1, bins):
            f = (b / bins) ** 2 * RATE * 0.45  # denser at low frequencies
            w = TAU * f / RATE
            re = im = 0.0
            for i in range(0, n, 2):
                win = 0.5 - 0.5 * math.cos(TAU * i / n)
                re += frame[i] * win * math.cos(w * i)
                im += frame[i] * win * math.sin(w * i)
            mag = re * re + im * im
            total_w += mag
            total += mag * f
    return total / total_w if total_w > 0 else 0.0
